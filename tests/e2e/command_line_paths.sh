#!/usr/bin/env bash
# Started from its source folder with two relative paths, the program opens both and stores the
# last one as an absolute LastFile, which a start from another folder then opens.
source "$(dirname "$0")/lib.bash"
start_xvfb
mkdir -p "$WORK/src/sub" "$WORK/elsewhere"
printf 'HIGH PORTB.0\r\n' >"$WORK/src/blink.pbp"
ini=$RAVELIN_SETTINGS
get() { sed -n "s/^$1=//p" "$ini" | head -n1; }

(cd "$WORK/src" && exec "$RAVELIN" "sub/new file.pbp" ./blink.pbp) >"$WORK/app.log" 2>&1 &
APP_PID=$!
win=$(wait_window '^Tallowby Lite') || { cat "$WORK/app.log"; exit 1; }
title=$(xdotool getwindowname "$win")
[ "$title" = "Tallowby Lite - [$WORK/src/blink.pbp]" ] || fail "title '$title'"
file_exit "$win" || fail "no File menu"
wait_exit "$APP_PID" || fail "File > Exit did not end the program"
APP_PID=
[ "$(get LastFile)" = "$WORK/src/blink.pbp" ] || fail "LastFile=$(get LastFile)"
[ ! -e "$WORK/src/sub/new file.pbp" ] || fail "the missing document was written"

(cd "$WORK/elsewhere" && exec "$RAVELIN") >"$WORK/app2.log" 2>&1 &
APP_PID=$!
win=$(wait_window '^Tallowby Lite') || { cat "$WORK/app2.log"; exit 1; }
title=$(xdotool getwindowname "$win")
[ "$title" = "Tallowby Lite - [$WORK/src/blink.pbp]" ] || fail "second start's title '$title'"
file_exit "$win" || fail "no File menu"
wait_exit "$APP_PID" || fail "File > Exit did not end the program"
APP_PID=
echo "ok"
