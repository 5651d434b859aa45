#!/usr/bin/env bash
# A file given on the command line opens; after typing, File > Exit asks "Save Changes to" that
# path in a real message box; No closes without touching the file and LastFile names it.
source "$(dirname "$0")/lib.bash"
start_xvfb

doc=$WORK/blink.pbp
printf 'HIGH PORTB.0\r\nEND\r\n' >"$doc"
"$RAVELIN" "$doc" >"$WORK/app.log" 2>&1 &
APP_PID=$!
win=$(wait_window "^Tallowby Lite - \\[$doc\\]\$") || { cat "$WORK/app.log"; exit 1; }

xdotool windowfocus --sync "$win"
xdotool type --delay 20 "x"
file_exit "$win" || fail "no File menu"
box=$(wait_window '^Tallowby Lite$') || fail "no question about the changes"
# Once the document has closed the main window's title is the bare name too: it must be another window.
[ "$box" != "$win" ] || fail "no question about the changes"
xdotool windowfocus --sync "$box"
xdotool key --clearmodifiers alt+n
wait_exit "$APP_PID" || fail "No did not let the program end"
APP_PID=

[ "$(cat "$doc")" = "$(printf 'HIGH PORTB.0\r\nEND\r\n')" ] || fail "the file changed"
last=$(sed -n 's/^LastFile=//p' "$RAVELIN_SETTINGS")
[ "$last" = "$doc" ] || fail "LastFile=$last"
echo ok
