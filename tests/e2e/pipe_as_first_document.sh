#!/usr/bin/env bash
# The real binary given a named pipe as its first document: it does not wait for a writer. A
# "File Error" box names the pipe, and after OK the untitled document of the source folder opens;
# the pipe is left as it was.
source "$(dirname "$0")/lib.bash"
start_xvfb

printf '[Startup]\nSourceCodePath=%s\n' "$WORK" >"$RAVELIN_SETTINGS"
pipe=$WORK/pipe.pbp
mkfifo "$pipe"
"$RAVELIN" "$pipe" >"$WORK/app.log" 2>&1 &
APP_PID=$!
box=$(wait_window '^File Error$') || { cat "$WORK/app.log"; fail "no message about the pipe"; }
xdotool windowfocus --sync "$box"
xdotool key --clearmodifiers Return
win=$(wait_window "^Tallowby Lite - \\[$WORK/Untitled.pbp\\]\$") || { cat "$WORK/app.log"; fail "no untitled document"; }

file_exit "$win" || fail "no File menu"
wait_exit "$APP_PID" || fail "File > Exit did not end the program"
APP_PID=
[ -p "$pipe" ] || fail "the pipe was replaced"
last=$(sed -n 's/^LastFile=//p' "$RAVELIN_SETTINGS")
[ "$last" = "$WORK/Untitled.pbp" ] || fail "LastFile=$last"
echo ok
