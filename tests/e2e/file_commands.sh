#!/usr/bin/env bash
# The File menu as a user drives it: typed text saved with Ctrl+S, byte for byte; Ctrl+N and Ctrl+S
# write the numbered untitled file into the source folder; a second file opened through the real
# Open dialog; Close on a modified document answered No in the real message box.
source "$(dirname "$0")/lib.bash"
start_xvfb

src=$WORK/src
mkdir -p "$src"
printf '[Startup]\nSourceCodePath=%s\n' "$src" >"$RAVELIN_SETTINGS"
first=$src/first.pbp
second=$WORK/second.pbp
printf 'LOW PORTB.1\r\n' >"$second"

"$RAVELIN" "$first" >"$WORK/app.log" 2>&1 &
APP_PID=$!
win=$(wait_window "^Tallowby Lite - \\[$first\\]\$") || { cat "$WORK/app.log"; exit 1; }

xdotool windowfocus --sync "$win"
xdotool type --delay 20 "HIGH PORTB.0"
xdotool key --clearmodifiers ctrl+s
wait_content "$first" "HIGH PORTB.0" || fail "Ctrl+S did not write the typed text"

xdotool key --clearmodifiers ctrl+n
wait_window "^Tallowby Lite - \\[$src/Untitled1.pbp\\]\$" >/dev/null || fail "Ctrl+N opened no Untitled1.pbp"
xdotool type --delay 20 "END"
xdotool key --clearmodifiers ctrl+s
wait_content "$src/Untitled1.pbp" "END" || fail "Ctrl+S did not write the untitled file"

xdotool key --clearmodifiers ctrl+o
dialog=$(wait_window '^Open$') || fail "no Open dialog"
xdotool windowfocus --sync "$dialog"
xdotool type --delay 10 "$second"
xdotool key --clearmodifiers Return
win=$(wait_window "^Tallowby Lite - \\[$second\\]\$") || fail "the chosen file did not open"

xdotool windowfocus --sync "$win"
xdotool type --delay 20 "x"
file_menu "$win" c || fail "no File menu"
box=$(wait_window '^Tallowby Lite$') || fail "no question about the changes"
[ "$box" != "$win" ] || fail "no question about the changes"
xdotool windowfocus --sync "$box"
xdotool key --clearmodifiers alt+n
win=$(wait_window "^Tallowby Lite - \\[$src/(first|Untitled1).pbp\\]\$") || fail "the modified document did not close"
[ "$(od -An -tx1 "$second")" = "$(printf 'LOW PORTB.1\r\n' | od -An -tx1)" ] || fail "No changed the file"

file_exit "$win" || fail "no File menu"
wait_exit "$APP_PID" || fail "Exit did not end the program"
APP_PID=
grep -qx "File1=&1 $second" "$RAVELIN_SETTINGS" || fail "the opened file is no recent file: $(cat "$RAVELIN_SETTINGS")"
echo ok
