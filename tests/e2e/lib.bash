# Shared by the end-to-end tests: a private Xvfb, an empty home and settings file, and cleanup.
set -euo pipefail
RAVELIN=${1:?path to the ravelin binary}
WORK=$(mktemp -d)
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_RUNTIME_DIR=$WORK/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export RAVELIN_SETTINGS=$WORK/ravelin.ini
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8 NO_AT_BRIDGE=1
XVFB_PID=
APP_PID=
# Built with the sanitizers, the program finds its leaks at its exit, whose status the tests do not
# see: its reports go to files, and any of them fails the test.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}log_path=$WORK/sanitizer"
cleanup() {
  local status=$?
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  if compgen -G "$WORK/sanitizer.*" >/dev/null && grep -qE 'ERROR: |runtime error' "$WORK"/sanitizer.*; then
    cat "$WORK"/sanitizer.*
    echo "FAIL: the sanitizers reported the above"
    status=1
  fi
  rm -rf "$WORK"
  exit "$status"
}
trap cleanup EXIT

start_xvfb() {
  # X servers that start at the same moment can both take a display they see as free (one removes
  # the other's half-written lock and socket), so the tests start theirs one at a time.
  exec 9>"${TMPDIR:-/tmp}/ravelin-e2e-xvfb.lock"
  flock -w 60 9 || true
  # -displayfd lets the server pick a free display number, so tests can run side by side.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset -dpi 96 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local n=""
  # The number counts once its line is complete, and the server once it answers.
  for _ in $(seq 1 100); do
    if [ "$(wc -l <"$WORK/display" 2>/dev/null || echo 0)" -ge 1 ]; then
      n=$(tr -dc 0-9 <"$WORK/display")
      DISPLAY=:$n xdpyinfo >/dev/null 2>&1 && break
    fi
    n=""
    sleep 0.1
  done
  flock -u 9
  exec 9>&-
  [ -n "$n" ] || { echo "Xvfb did not start"; cat "$WORK/xvfb.log"; exit 1; }
  export DISPLAY=:$n
}

# Prints the id of the first visible window whose name matches, waiting up to 20 s.
wait_window() {
  local name=$1 id=""
  for _ in $(seq 1 200); do
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "window '$name' did not appear" >&2
  return 1
}

wait_exit() {
  local pid=$1
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null || true; return 0; }
    sleep 0.1
  done
  echo "process $pid did not exit" >&2
  return 1
}

fail() { echo "FAIL: $*"; exit 1; }

# A program folder of the test's own in $prog (so its compile script and temp.dat are nobody
# else's), with Debian's gpasm as the compiler for the PIC16F84; extra [Startup] lines follow.
gpasm_program_folder() {
  command -v gpasm >/dev/null || fail "gpasm is not installed (tools/setup.sh installs gputils)"
  prog=$WORK/prog
  mkdir -p "$prog" "$WORK/my src"
  cp "$RAVELIN" "$prog/ravelin"
  cp "$(dirname "$RAVELIN")/device.ide" "$prog/"
  local device=$(($(grep -n '^PIC16F84:' "$prog/device.ide" | cut -d: -f1) - 1))
  printf '[Startup]\nCompilerPathName=/usr/bin/gpasm\nCompilerCommandLineOptions=\nDefaultDevice=%s\n' "$device" \
    >"$RAVELIN_SETTINGS"
  local line
  for line in "$@"; do echo "$line" >>"$RAVELIN_SETTINGS"; done
}

# Chooses the File-menu entry with the given accelerator key, waiting for the menu to be on screen.
file_menu() {
  local win=$1 key=$2 before now
  before=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l)
  xdotool windowfocus --sync "$win"
  xdotool key --clearmodifiers alt+f
  for _ in $(seq 1 100); do
    now=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l)
    [ "$now" -gt "$before" ] && break
    sleep 0.1
  done
  [ "$now" -gt "$before" ] || { echo "the File menu did not open" >&2; return 1; }
  xdotool key --clearmodifiers "$key"
}

# Chooses File > Exit.
file_exit() { file_menu "$1" x; }
