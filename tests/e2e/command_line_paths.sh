#!/usr/bin/env bash
# Started from its source folder with two relative paths, the program opens both and stores the
# last one as an absolute LastFile, which a start from another folder then opens.
source "$(dirname "$0")/lib.bash"
start_xvfb
mkdir -p "$WORK/src/sub" "$WORK/elsewhere"
printf 'HIGH PORTB.0\r\n' >"$WORK/src/blink.pbp"
ini=$RAVELIN_SETTINGS
get() { sed -n "s/^$1=//p" "$ini" | head -n1; }

# Starts the program in folder $1 with the arguments after $2, checks that the main window's
# title shows document $2, then chooses File > Exit.
start_check_exit() {
  local dir=$1 doc=$2 win title
  shift 2
  (cd "$dir" && exec "$RAVELIN" "$@") >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  win=$(wait_window '^Tallowby Lite') || { cat "$WORK/app.log"; exit 1; }
  title=$(xdotool getwindowname "$win")
  [ "$title" = "Tallowby Lite - [$doc]" ] || fail "started in $dir: title '$title'"
  file_exit "$win" || fail "no File menu"
  wait_exit "$APP_PID" || fail "File > Exit did not end the program"
  APP_PID=
}

start_check_exit "$WORK/src" "$WORK/src/blink.pbp" "sub/new file.pbp" ./blink.pbp
[ "$(get LastFile)" = "$WORK/src/blink.pbp" ] || fail "LastFile=$(get LastFile)"
[ ! -e "$WORK/src/sub/new file.pbp" ] || fail "the missing document was written"

start_check_exit "$WORK/elsewhere" "$WORK/src/blink.pbp"
echo "ok"
