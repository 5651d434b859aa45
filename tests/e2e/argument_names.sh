#!/usr/bin/env bash
# Arguments as a shell hands them over: a file named like a toolkit option is a document, "--" ends
# the options and is no document, and a name that is not valid UTF-8 opens and saves that very file.
source "$(dirname "$0")/lib.bash"
start_xvfb
src=$WORK/src
mkdir -p "$src"
printf 'HIGH 1\r\n' >"$src/-reverse"
printf 'HIGH 2\r\n' >"$src/-style"
odd=$(printf 'caf\351 \377.pbp')
printf 'HIGH 3\r\n' >"$src/$odd"

# Starts the program in $src with the given arguments and waits for its main window.
start_in_src() {
  (cd "$src" && exec "$RAVELIN" "$@") >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  win=$(wait_window '^Tallowby Lite - ') || { cat "$WORK/app.log"; exit 1; }
}

# Types a letter into the document, saves it with Ctrl+S and ends the program.
type_save_exit() {
  xdotool windowfocus --sync "$win"
  xdotool type --delay 20 "x"
  xdotool key --clearmodifiers ctrl+s
  wait_content "$1" "$2" || fail "Ctrl+S did not write $1"
  file_exit "$win" || fail "no File menu"
  wait_exit "$APP_PID" || fail "Exit did not end the program"
  APP_PID=
}

start_in_src -reverse
title=$(xdotool getwindowname "$win")
[ "$title" = "Tallowby Lite - [$src/-reverse]" ] || fail "-reverse: title '$title'"
type_save_exit "$src/-reverse" $'xHIGH 1\r\n'

start_in_src -- -style
title=$(xdotool getwindowname "$win")
[ "$title" = "Tallowby Lite - [$src/-style]" ] || fail "-- -style: title '$title'"
# Closing the one document leaves no other, such as one named "--", behind it.
xdotool windowfocus --sync "$win"
file_menu "$win" c || fail "no File menu"
left_document() {
  title=$(xdotool getwindowname "$win")
  [ "$title" != "Tallowby Lite - [$src/-style]" ]
}
wait_for 10 left_document || true
[ "$title" = "Tallowby Lite" ] || fail "after closing -style: title '$title'"
file_exit "$win" || fail "no File menu"
wait_exit "$APP_PID" || fail "Exit did not end the program"
APP_PID=

# The programmer, a stand-in that writes its arguments, gets that name's hex file.
mkdir -p "$WORK/bin"
cat >"$WORK/bin/prog.sh" <<'SCRIPT'
#!/bin/sh
for a in "$@"; do printf '%s\n' "$a"; done >"$(dirname "$0")/prog.tmp"
mv "$(dirname "$0")/prog.tmp" "$(dirname "$0")/prog.args"
SCRIPT
chmod +x "$WORK/bin/prog.sh"
printf '[Startup]\nProgrammerType=3\nProgrammerPathNameOther=%s\nProgrammerCommandLineOptionsOther="{HexFileWinPath}"\n' \
  "$WORK/bin/prog.sh" >"$RAVELIN_SETTINGS"
start_in_src "$odd"
xdotool windowfocus --sync "$win"
xdotool key --clearmodifiers F6
wait_for 20 test -f "$WORK/bin/prog.args" || true
[ "$(cat "$WORK/bin/prog.args" 2>/dev/null)" = "$src/caf$(printf '\351 \377').hex" ] ||
  fail "the programmer received: $(od -An -c "$WORK/bin/prog.args" 2>/dev/null)"
type_save_exit "$src/$odd" $'xHIGH 3\r\n'
count=$(find "$src" -type f | wc -l)
[ "$count" = 3 ] || fail "files in the folder: $(ls "$src")"
[ ! -e "$src/--" ] || fail "a document named -- was written"
echo ok
