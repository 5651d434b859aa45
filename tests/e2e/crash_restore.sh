#!/usr/bin/env bash
# Two documents with unsaved changes, a file and a new untitled one, typed into the real program;
# once their journals are written a second copy starts and offers nothing, and the first is killed
# with SIGKILL. The next start offers both, Restore brings them back unsaved, and Ctrl+S then writes
# exactly what was typed.
source "$(dirname "$0")/lib.bash"
start_xvfb

src=$WORK/src
mkdir -p "$src"
printf '[Startup]\nSourceCodePath=%s\n' "$src" >"$RAVELIN_SETTINGS"
doc=$src/blink.pbp
printf 'HIGH PORTB.0\r\nEND\r\n' >"$doc"
journals=$HOME/.local/share/ravelin/journal

"$RAVELIN" "$doc" >"$WORK/app.log" 2>&1 &
APP_PID=$!
win=$(wait_window "^Tallowby Lite - \\[$doc\\]\$") || { cat "$WORK/app.log"; exit 1; }
xdotool windowfocus --sync "$win"
xdotool type --delay 20 "LOW 1"
xdotool key --clearmodifiers Return
xdotool key --clearmodifiers ctrl+n
wait_window "^Tallowby Lite - \\[$src/Untitled1.pbp\\]\$" >/dev/null || fail "Ctrl+N opened no Untitled1.pbp"
xdotool type --delay 20 "PAUSE 9"

# The journals hold the whole typed text once a tick after the last key has passed.
journaled() {
  local n
  n=$(find "$journals" -name '*.journal' 2>/dev/null | wc -l)
  [ "$n" -eq 2 ] && grep -rqs "LOW 1" "$journals" && grep -rqs "PAUSE 9" "$journals"
}
wait_for 15 journaled || true
journaled || fail "no journals: $(find "$journals" 2>&1)"

# A second copy started meanwhile must not offer the journals of the first, which still runs.
"$RAVELIN" >"$WORK/second.log" 2>&1 &
SECOND_PID=$!
second=$(wait_window "^Tallowby Lite - \\[$src/Untitled\\.pbp\\]\$") || { kill "$SECOND_PID"; fail "no second copy"; }
# The offer would come as a modal window in the first turns after the main window shows, and the
# main window would then take no keys. Its File menu opening twice, the second time after the
# first has been dismissed, shows those turns are over with no offer.
offered=
shown=$(visible_windows_of "$SECOND_PID")
menu_gone() { [ "$(visible_windows_of "$SECOND_PID")" -le "$shown" ]; }
for _ in 1 2; do
  open_file_menu "$second" "$SECOND_PID" || offered=yes
  offered+=$(xdotool search --onlyvisible --name '^Unsaved Documents$' 2>/dev/null || true)
  xdotool key --clearmodifiers Escape
  wait_for 10 menu_gone || offered+=" (the File menu stayed open)"
done
kill -9 "$SECOND_PID"
wait "$SECOND_PID" 2>/dev/null || true
[ -z "$offered" ] || fail "a second copy offered the journals of a running one"

kill -9 "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=
[ "$(od -An -tx1 "$doc")" = "$(printf 'HIGH PORTB.0\r\nEND\r\n' | od -An -tx1)" ] || fail "the file changed before the kill"

"$RAVELIN" >"$WORK/app2.log" 2>&1 &
APP_PID=$!
offer=$(wait_window '^Unsaved Documents$') || { cat "$WORK/app2.log"; fail "no offer"; }
# xdotool cannot read the offer's lines; that both were offered shows in what Restore brings back.
xdotool windowfocus --sync "$offer"
xdotool key --clearmodifiers alt+r
win=$(wait_window "^Tallowby Lite - \\[$src/Untitled1.pbp\\]\$") || fail "the untitled document was not restored"
[ ! -e "$src/Untitled1.pbp" ] || fail "the restore wrote the untitled file"
[ "$(od -An -tx1 "$doc")" = "$(printf 'HIGH PORTB.0\r\nEND\r\n' | od -An -tx1)" ] || fail "the restore wrote the file"

xdotool windowfocus --sync "$win"
xdotool key --clearmodifiers ctrl+s
wait_for 10 test -f "$src/Untitled1.pbp" || true
[ "$(od -An -tx1 "$src/Untitled1.pbp")" = "$(printf 'PAUSE 9' | od -An -tx1)" ] ||
  fail "the untitled document holds: $(od -An -c "$src/Untitled1.pbp")"

# Closing the saved untitled document may show the start's own empty Untitled.pbp first.
file_menu "$win" c || fail "no File menu"
win=$(wait_window "^Tallowby Lite - \\[$src/(blink|Untitled)\\.pbp\\]\$") || fail "no document after Close"
if [ "$(xdotool getwindowname "$win")" != "Tallowby Lite - [$doc]" ]; then
  file_menu "$win" c || fail "no File menu"
fi
win=$(wait_window "^Tallowby Lite - \\[$doc\\]\$") || fail "blink.pbp was not restored"
xdotool windowfocus --sync "$win"
xdotool key --clearmodifiers ctrl+s
want=$(printf 'LOW 1\r\nHIGH PORTB.0\r\nEND\r\n' | od -An -tx1)
saved_as_typed() { [ "$(od -An -tx1 "$doc")" = "$want" ]; }
wait_for 10 saved_as_typed || true
[ "$(od -An -tx1 "$doc")" = "$want" ] || fail "blink.pbp holds: $(od -An -c "$doc")"

file_exit "$win" || fail "no File menu"
wait_exit "$APP_PID" || fail "Exit did not end the program"
APP_PID=
[ -z "$(find "$journals" -mindepth 1 2>/dev/null)" ] || fail "journals left after a clean exit: $(find "$journals")"
echo ok
