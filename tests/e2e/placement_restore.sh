#!/usr/bin/env bash
# A stored placement comes back on the next start (twips at 96 dpi: 1500 = 100 pixels), a
# recent-file entry shows in the File menu's place, and the next shut-down writes it all again.
source "$(dirname "$0")/lib.bash"
start_xvfb

cat >"$RAVELIN_SETTINGS" <<'INI'
[Startup]
Left=1500
Top=750
Width=10500
Height=7200
WindowState=0
File2=&2 /tmp/two.pbp
INI
"$RAVELIN" >"$WORK/app.log" 2>&1 &
APP_PID=$!
win=$(wait_window '^Tallowby Lite') || { cat "$WORK/app.log"; exit 1; }
# The window is shown first and placed in the turns that follow; wait for the stored place.
placed() {
  eval "$(xdotool getwindowgeometry --shell "$win")"
  [ "$X,$Y" = "100,50" ] && [ "${WIDTH}x$HEIGHT" = 700x480 ]
}
wait_for 10 placed || true
[ "$X,$Y" = "100,50" ] || fail "position $X,$Y, want 100,50"
[ "${WIDTH}x$HEIGHT" = 700x480 ] || fail "size ${WIDTH}x$HEIGHT, want 700x480"

file_exit "$win" || fail "no File menu"
wait_exit "$APP_PID" || fail "File > Exit did not end the program"
APP_PID=
get() { sed -n "s/^$1=//p" "$RAVELIN_SETTINGS" | head -n1; }
[ "$(get Left),$(get Top),$(get Width),$(get Height)" = "1500,750,10500,7200" ] ||
  fail "stored $(get Left),$(get Top),$(get Width),$(get Height)"
[ "$(get File2)" = "&2 /tmp/two.pbp" ] || fail "File2=$(get File2)"
[ -z "$(get File1)" ] || fail "File1 written for a hidden entry: $(get File1)"
echo ok
