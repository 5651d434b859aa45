#!/usr/bin/env bash
# The real binary with empty settings: the main window comes up at 0,0 with 600x400 pixels
# (9000 by 6000 twips at 96 dpi), File > Exit closes it, and the stored settings read back.
source "$(dirname "$0")/lib.bash"
start_xvfb

"$RAVELIN" >"$WORK/app.log" 2>&1 &
APP_PID=$!
win=$(wait_window '^Tallowby Lite') || { cat "$WORK/app.log"; exit 1; }

# A maximised document shows its path in the title, as MDI windows do. The untitled document is in
# the user's documents folder, not beside the program in the build folder.
title=$(xdotool getwindowname "$win")
[ "$title" = "Tallowby Lite - [$HOME/Documents/Untitled.pbp]" ] || fail "title '$title'"
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$WIDTH" = 600 ] && [ "$HEIGHT" = 400 ] || fail "size ${WIDTH}x${HEIGHT}, want 600x400"
[ "$X" = 0 ] && [ "$Y" = 0 ] || fail "position $X,$Y, want 0,0"

file_exit "$win" || fail "no File menu"
wait_exit "$APP_PID" || fail "File > Exit did not end the program"
APP_PID=

ini=$RAVELIN_SETTINGS
[ -f "$ini" ] || fail "no settings file written"
get() { sed -n "s/^$1=//p" "$ini" | head -n1; }
[ "$(get Width)" = 9000 ] || fail "Width=$(get Width)"
[ "$(get Height)" = 6000 ] || fail "Height=$(get Height)"
[ "$(get Left)" = 0 ] && [ "$(get Top)" = 0 ] || fail "Left=$(get Left) Top=$(get Top)"
[ "$(get WindowState)" = 0 ] || fail "WindowState=$(get WindowState)"
[ -n "$(get DefaultDevice)" ] || fail "no DefaultDevice"
[ "$(get LastFile)" = "$HOME/Documents/Untitled.pbp" ] || fail "LastFile=$(get LastFile)"
echo "ok"
