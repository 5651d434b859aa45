#!/usr/bin/env bash
# Start-up in instructions, beside the bare QScintilla window: each program runs once under
# callgrind on a private Xvfb with a fresh home and a private session bus, opening the same file,
# and the profile is cut each time the event loop is about to wait (and at each step of the
# start-up trace). The first frame is the main thread's first such wait after the text has been
# painted; the figure is the main thread's instructions from the process's start to there, and
# beside it what the other threads did over the whole run. Instruction counts hardly move with the
# machine's load, so this measures on a busy machine too.
#
#   bench/startup/callgrind.sh [LINES] [[LABEL=]EXECUTABLE ...]   (default: 1000 ravelin=build/ravelin)
#
# Env: PEERBENCH (the harness folder, for the bare window and the generated source),
#      KEEP (a folder to keep the profiles in), SETTLE (seconds to let a program run after its
#      text is painted, 3).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
lines=${1:-1000}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] || set -- "ravelin=$root/build/ravelin"
command -v valgrind >/dev/null || { echo "callgrind.sh: needs valgrind" >&2; exit 2; }
pb=${PEERBENCH:-}
if [ -z "$pb" ]; then
  for candidate in "$root/../shared/peerbench" "$root/../../shared/peerbench"; do
    [ -x "$candidate/startup.sh" ] && pb=$(cd "$candidate" && pwd) && break
  done
fi
[ -n "$pb" ] && [ -x "$pb/build-floor.sh" ] || { echo "callgrind.sh: set PEERBENCH to the harness folder" >&2; exit 2; }
settle=${SETTLE:-3}

work=$(mktemp -d "${TMPDIR:-/tmp}/ravelin-callgrind.XXXXXX")
xvfb='' bus='' app=''
cleanup() {
  local pid
  for pid in $app $bus $xvfb; do
    { kill "$pid" && wait "$pid"; } 2>/dev/null || true
  done
  if [ -n "${KEEP:-}" ]; then mkdir -p "$KEEP" && cp -r "$work"/out.* "$KEEP"/ 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

"$pb/build-floor.sh" "$work/floor" >/dev/null
"$pb/gen-source.sh" "$lines" "$work/f.bas"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 1 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "callgrind.sh: Xvfb did not start" >&2; exit 1; }
display=:$(tr -dc 0-9 <"$work/display")

# A private session bus without service activation, as the peer harness gives each program.
{
  echo '<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"'
  echo ' "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">'
  echo "<busconfig><type>session</type><listen>unix:path=$work/bus</listen><auth>EXTERNAL</auth>"
  echo '<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/>'
  echo '<allow own="*"/></policy></busconfig>'
} >"$work/bus.conf"
dbus-daemon --nofork --nopidfile --config-file="$work/bus.conf" >/dev/null 2>&1 &
bus=$!
for _ in $(seq 1 50); do [ -S "$work/bus" ] && break; sleep 0.1; done
[ -S "$work/bus" ] || { echo "callgrind.sh: dbus-daemon did not start" >&2; exit 1; }

# The main thread's instructions to the first frame, and the other threads' over the run, from the
# profile files of one process (out.PID.PART-THREAD, the last part without a number).
first_frame() {
  local dir=$1 pid=$2
  LC_ALL=C awk '
    FNR == 1 {
      name = FILENAME; sub(/.*\//, "", name)
      thread = name; sub(/.*-/, "", thread)
      part = name; sub(/-[0-9]+$/, "", part); sub(/^out\.[0-9]+\.?/, "", part)
    }
    /^summary: / {
      if (thread != "01") other += $2
      else if (part != "") ir[part + 0] = $2
    }
    /^desc: Trigger: / { if (thread == "01" && part != "") trig[part + 0] = $0 }
    /QsciScintillaBase::paintEvent/ { if (thread == "01" && part != "") painted[part + 0] = 1 }
    END {
      n = 0; for (p in ir) if (p + 0 > n) n = p + 0
      sum = 0; result = "n/a"
      for (p = 1; p <= n; p++) {
        if (!(p in ir)) continue
        sum += ir[p]
        if (painted[p]) seen = 1
        if (seen && trig[p] ~ /aboutToBlock/) { result = sprintf("%.1f", sum / 1e6); break }
      }
      printf "%s\t%.1f\n", result, other / 1e6
    }' "$dir"/out."$pid"*
}

run_one() {
  local label=$1 program=$2
  local home=$work/home.$label out=$work/out.$label pid
  mkdir -p "$home/.config" "$home/.cache" "$home/.local/share" "$out"
  env -i PATH="$PATH" DISPLAY="$display" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus" LANG=C.UTF-8 \
    NO_AT_BRIDGE=1 HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
    XDG_DATA_HOME="$home/.local/share" RAVELIN_TRACE_STARTUP=1 \
    valgrind --tool=callgrind --separate-threads=yes --compress-strings=no --compress-pos=no \
    --dump-before='QAbstractEventDispatcher::aboutToBlock*' --dump-before='platform::traceStartup*' \
    --callgrind-out-file="$out/out.%p" "$program" "$work/f.bas" >"$out/stdout" 2>"$out/stderr" &
  app=$!
  pid=$app
  # The text painted, then a few seconds more (the parts keep coming with the caret).
  for _ in $(seq 1 600); do
    grep -qs 'QsciScintillaBase::paintEvent' "$out"/out.* && break
    sleep 0.2
  done
  sleep "$settle"
  { kill "$app" && wait "$app"; } 2>/dev/null || true
  app=''
  printf '| %s | %s |\n' "$label" "$(first_frame "$out" "$pid" | sed 's/\t/ | /')"
}

echo "$lines lines, millions of instructions"
echo
echo "| program | main thread to the first frame | other threads, whole run |"
echo "|---|---:|---:|"
run_one bare-qscintilla "$work/floor/qsci6-floor"
for arg in "$@"; do
  label=ravelin path=$arg
  [[ $arg == *=* ]] && label=${arg%%=*} path=${arg#*=}
  run_one "$label" "$(readlink -f "$path")"
done
