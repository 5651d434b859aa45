#!/usr/bin/env bash
# Fails where code outside the platform layer makes a choice of its own between the systems, or
# converts a path by itself.
#   tools/check-platform.sh SRC_DIR     checks the tree (ctest runs it on src/)
#   tools/check-platform.sh --self-test plants each kind of fault in a scratch tree and fails
#                                       unless every one is caught
#
# A test of _WIN32 in the preprocessor belongs under platform/, where both sides live: elsewhere
# the choice is made on platform::isWindows and the like, so that both sides compile on either.
# (Qt's Q_OS_WIN stays free for the few Qt classes that exist on one system only.) QFile::encodeName and decodeName give the ANSI code page on Windows, where the platform
# layer takes UTF-8: a path crosses over through components/NativePath alone. Text after "//" is
# a comment and is not read.
set -euo pipefail

# Prints one line per fault; returns non-zero when there is any.
check_tree() {
  local src=$1 faults=0 file rel line code n
  local choice='^[[:space:]]*#[[:space:]]*(if|ifdef|ifndef|elif|elifdef|elifndef)[^[:alnum:]_].*_WIN32'
  while IFS= read -r -d '' file; do
    rel=${file#"$src"/}
    n=0
    while IFS= read -r line || [ -n "$line" ]; do
      n=$((n + 1))
      code=${line%%//*}
      if [[ $rel != platform/* ]] &&
        [[ $code =~ $choice ]]; then
        echo "$rel:$n: a choice between the systems outside platform/: ${line#"${line%%[![:space:]]*}"}"
        faults=$((faults + 1))
      fi
      if [[ $rel != components/NativePath.* ]] && [[ $code =~ QFile::(encodeName|decodeName) ]]; then
        echo "$rel:$n: QFile::${BASH_REMATCH[1]} outside components/NativePath"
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
  plant platform/WindowsFiles.cpp '#ifdef _WIN32'
  plant platform/Platform.h '#if defined(_WIN32) && !defined(__MINGW32__)'
  plant components/NativePath.cpp '    return QFile::encodeName(path).toStdString();'
  plant compile/GoCompile.cpp '    // Unlike QFile::decodeName, and unlike an #ifdef _WIN32, this holds on both sides.'
  plant app/MDIMain.cpp '    const bool windows = platform::isWindows; // not #ifdef _WIN32'
  if ! check_tree "$scratch" >/dev/null; then
    echo "self-test: a sound tree was reported"
    check_tree "$scratch" | sed 's/^/  /'
    failed=1
  fi
  local cases=(
    'compile/WineRun.cpp|#ifdef _WIN32'
    'about/MyAbout.cpp|#ifndef _WIN32'
    'app/logic/DocumentPaths.cpp|#if defined(_WIN32)'
    'editor/logic/DocumentSettings.cpp|  #  if !defined(_WIN32) || defined(__CYGWIN__)'
    'compile/CompileSteps.cpp|#elif defined(_WIN32)'
    'components/SourceView.cpp|#if _WIN32'
    'components/IconThemeFiles.cpp|    return QFile::encodeName(path).toStdString();'
    'app/JournalWriter.cpp|    const QString name = QFile::decodeName(path.c_str());'
    'components/NativePathHelper.cpp|    return QFile::encodeName(path);'
  )
  local c file text
  for c in "${cases[@]}"; do
    file=${c%%|*}
    text=${c#*|}
    local before=""
    [ -f "$scratch/$file" ] && before=$(cat "$scratch/$file")
    plant "$file" "$text"
    if check_tree "$scratch" >/dev/null; then
      echo "self-test: not caught: $file: $text"
      failed=1
    fi
    if [ -n "$before" ]; then printf '%s\n' "$before" >"$scratch/$file"; else rm "$scratch/$file"; fi
  done
  [ "$failed" -eq 0 ] && echo "self-test: ${#cases[@]} planted faults caught"
  return "$failed"
}

if [ "${1:-}" = --self-test ]; then
  self_test
else
  check_tree "${1:?source folder}"
fi
