#!/usr/bin/env bash
# Fails on an include that points up or across a layer, on a relative include or one with a "." or
# ".." step (it reaches any layer whatever the include folders say), and on a Qt header where only
# standard C++ belongs.
#   tools/check-layers.sh SRC_DIR     checks the tree (ctest runs it on src/)
#   tools/check-layers.sh --self-test plants each kind of bad include in a scratch tree and
#                                     fails unless every one is caught
#
# Layers from the bottom: platform, settings, components, workspace, then editor, compile, about and
# serial and simulate side by side, and app over all. A file may include its own layer and the layers it
# stands on (the lists CMakeLists.txt gives each layer's include folders). A file under logic/ may
# include only logic/ files of its own or lower layers, platform/Platform.h and the settings store;
# the store itself only platform/Platform.h and its own files. Neither of them, nor the platform's
# interface and INI text, may include a Qt header.
set -euo pipefail

layers=(platform settings components workspace about compile editor serial simulate app)

rank() {
  local i
  for i in "${!layers[@]}"; do
    [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }
  done
  echo -1
}

# The layers below `layer` that it may include.
declare -A below=(
  [platform]=""
  [settings]="platform"
  [components]="platform settings"
  [workspace]="platform settings components"
  [about]="platform settings components workspace"
  [compile]="platform settings components workspace"
  [editor]="platform settings components workspace"
  [serial]="platform settings components workspace"
  [simulate]="platform settings components workspace"
  [app]="platform settings components workspace about compile editor serial simulate"
)
may_use() {
  [ "$1" = "$2" ] && return 0
  case " ${below[$1]} " in *" $2 "*) return 0 ;; esac
  return 1
}

# The path `path` (relative to the source folder) with its "." and ".." steps taken.
resolve() {
  local part out=()
  local IFS=/
  for part in $1; do
    case "$part" in
    '' | .) ;;
    ..) [ "${#out[@]}" -gt 0 ] && unset 'out[${#out[@]}-1]' ;;
    *) out+=("$part") ;;
    esac
  done
  echo "${out[*]}"
}

# Prints one line per fault; returns non-zero when there is any.
check_tree() {
  local src=$1 faults=0 file rel layer own logic pure line target tlayer trank
  while IFS= read -r -d '' file; do
    rel=${file#"$src"/}
    layer=${rel%%/*}
    own=$(rank "$layer")
    [ "$own" -ge 0 ] || continue
    logic=0
    case "$rel" in */logic/*) logic=1 ;; esac
    pure=$logic
    case "$rel" in settings/* | platform/Platform.h | platform/IniText.* | platform/IniFile.*) pure=1 ;; esac
    local n=0
    while IFS= read -r line; do
      n=$((n + 1))
      if [ "$pure" = 1 ] && [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(Q[^>]*)\> ]]; then
        echo "$rel:$n: Qt header <${BASH_REMATCH[1]}> in standard C++ code"
        faults=$((faults + 1))
      fi
      if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
        target=${BASH_REMATCH[1]}
      elif [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^>]+)\> ]]; then
        target=${BASH_REMATCH[1]}
      else
        continue
      fi
      # A path from the including file's folder reaches any layer whatever the include folders
      # say, so it is a fault wherever it leads.
      case "$target" in
      ./* | ../*)
        echo "$rel:$n: \"$target\" is relative; it leads to $(resolve "$(dirname "$rel")/$target")"
        faults=$((faults + 1))
        continue
        ;;
      esac
      # A "." or ".." step after the first folder goes through that folder's link in the include
      # folder to the layer's real folder, and from there anywhere.
      case "/$target/" in
      */./* | */../*)
        echo "$rel:$n: \"$target\" steps through a folder; it leads to $(resolve "$target")"
        faults=$((faults + 1))
        continue
        ;;
      esac
      tlayer=${target%%/*}
      trank=$(rank "$tlayer")
      [ "$trank" -ge 0 ] || continue
      if ! may_use "$layer" "$tlayer"; then
        echo "$rel:$n: \"$target\" is a layer above or beside $layer"
        faults=$((faults + 1))
      elif [ "$logic" = 1 ] && [[ $target != */logic/* && $target != platform/Platform.h && $target != settings/* ]]; then
        echo "$rel:$n: \"$target\" is no logic code, yet $layer/logic includes it"
        faults=$((faults + 1))
      elif [ "$layer" = settings ] && [[ $target != platform/Platform.h && $target != settings/* ]]; then
        echo "$rel:$n: the settings store includes \"$target\""
        faults=$((faults + 1))
      fi
    done <"$file"
  done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
  [ "$faults" -eq 0 ]
}

self_test() {
  local scratch failed=0
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' RETURN
  plant() { mkdir -p "$(dirname "$scratch/$1")"; printf '%s\n' "$2" >"$scratch/$1"; }
  plant app/MDIMain.cpp '#include "editor/frmEditor.h"'
  plant editor/logic/Vocabulary.cpp '#include "workspace/logic/Dialect.h"'
  plant editor/DocumentHost.h '#include "components/logic/AppError.h"'
  plant settings/Store.cpp '#include "platform/Platform.h"'
  if ! check_tree "$scratch" >/dev/null; then
    echo "self-test: a sound tree was reported"
    failed=1
  fi
  local cases=(
    'components/SourceView.cpp|#include "compile/logic/Settings.h"'
    'components/SourceView.cpp|#include <app/MDIMain.h>'
    'compile/GoCompile.cpp|#include "about/MyAbout.h"'
    'editor/DocumentHost.h|#include "compile/BuildHost.h"'
    'editor/frmEditor.cpp|#include <compile/logic/Settings.h>'
    'editor/logic/Vocabulary.cpp|#include "compile/logic/Settings.h"'
    'editor/frmEditor.h|#include "../compile/BuildHost.h"'
    'editor/frmEditor.h|#include "workspace/../compile/BuildHost.h"'
    'compile/frmCompile.cpp|#include "editor/DocumentHost.h"'
    'about/MyAbout.cpp|#include "editor/frmEditor.h"'
    'serial/SerialMonitor.cpp|#include "compile/GoCompile.h"'
    'compile/GoCompile.cpp|#include "serial/SerialLink.h"'
    'components/SourceView.cpp|#include "../app/MDIMain.h"'
    'components/logic/Lexer.cpp|#include "./../../app/logic/CommandTable.h"'
    'editor/frmEditor.cpp|#include "../editor/frmEditor.h"'
    'platform/PosixPlatform.cpp|#include "settings/Store.h"'
    'compile/logic/CompileOutput.cpp|#include "components/SourceView.h"'
    'compile/logic/CompileOutput.cpp|#include "platform/PlatformDetail.h"'
    'about/logic/AboutText.cpp|#include <QString>'
    'components/logic/Lexer.h|  #  include <Qsci/qsciscintilla.h>'
    'settings/Store.h|#include <QSettings>'
    'settings/Store.cpp|#include "components/logic/Lexer.h"'
    'platform/Platform.h|#include <QtCore/QString>'
  )
  local c file text
  for c in "${cases[@]}"; do
    file=${c%%|*}
    text=${c#*|}
    plant "$file" "$text"
    if check_tree "$scratch" >/dev/null; then
      echo "self-test: not caught: $file: $text"
      failed=1
    fi
    rm "$scratch/$file"
  done
  [ "$failed" -eq 0 ] && echo "self-test: ${#cases[@]} planted faults caught"
  return "$failed"
}

if [ "${1:-}" = --self-test ]; then
  self_test
else
  check_tree "${1:?source folder}"
fi
