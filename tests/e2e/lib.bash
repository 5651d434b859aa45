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

# Runs the command every 0.1 s until it succeeds, for at most SECONDS (a whole number); fails
# when it never did. The tests wait this way for the state they check next, never for a fixed time.
#   wait_for SECONDS COMMAND [ARG ...]
wait_for() {
  local tries=$(($1 * 10))
  shift
  while ! "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

# Prints the id of the first visible window whose name matches; fails when there is none.
visible_window() {
  local id
  id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
  [ -n "$id" ] && echo "$id"
}
# The same, waiting up to 20 s for the window to appear.
wait_window() {
  wait_for 20 visible_window "$1" && return 0
  echo "window '$1' did not appear" >&2
  return 1
}

# Waits up to 20 s until no visible window has the name.
no_visible_window() { ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
wait_gone() { wait_for 20 no_visible_window "$1"; }

# Waits up to 20 s for a file to exist.
wait_file() { wait_for 20 test -f "$1"; }

# Waits up to 20 s for a file to hold exactly the given bytes; says what it holds when it never does.
holds() { [ -f "$1" ] && [ "$(od -An -tx1 "$1")" = "$(printf '%s' "$2" | od -An -tx1)" ]; }
wait_content() {
  wait_for 20 holds "$1" "$2" && return 0
  echo "$1 holds: $(od -An -c "$1" 2>/dev/null)" >&2
  return 1
}

# Waits up to 10 s for the process to end, and reaps it.
process_ended() { ! kill -0 "$1" 2>/dev/null; }
wait_exit() {
  if wait_for 10 process_ended "$1"; then
    wait "$1" 2>/dev/null || true
    return 0
  fi
  echo "process $1 did not exit" >&2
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

# Chooses the File-menu entry with the given accelerator key, waiting for the menu to be on screen;
# the program is $APP_PID unless a third argument names another.
file_menu() {
  local win=$1 key=$2 pid=${3:-$APP_PID}
  open_file_menu "$win" "$pid" || return 1
  xdotool key --clearmodifiers "$key"
}

# Opens the File menu of the program with that process id and waits for it to be on screen: one
# more visible window of that process than before.
open_file_menu() {
  local win=$1 pid=$2 before
  before=$(visible_windows_of "$pid")
  xdotool windowfocus --sync "$win"
  xdotool key --clearmodifiers alt+f
  wait_for 10 more_windows_of "$pid" "$before" && return 0
  echo "the File menu did not open" >&2
  return 1
}
visible_windows_of() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l; }
more_windows_of() { [ "$(visible_windows_of "$1")" -gt "$2" ]; }

# Chooses File > Exit.
file_exit() { file_menu "$1" x; }
