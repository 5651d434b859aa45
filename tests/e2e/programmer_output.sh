#!/usr/bin/env bash
# F6 with "Show programmer output" on, the stand-in programmer as "pk2cmd": its output window shows
# the programmer's caption, a voltage error keeps it open, and Esc then closes it; a clean run counts
# down and the window closes by itself.
source "$(dirname "$0")/lib.bash"
start_xvfb

bin=$WORK/bin
mkdir -p "$bin" "$WORK/proj"
cp "$(dirname "$0")/../support/standin-programmer.sh" "$bin/pk2cmd"
chmod +x "$bin/pk2cmd"
printf 'HIGH PORTB.0\r\n' >"$WORK/proj/blink.pbp"

# Runs the program with the stand-in's options `options`, presses F6 and waits for a window `caption`.
launch() {
  local options=$1 caption=$2
  cat >"$RAVELIN_SETTINGS" <<INI
[Startup]
ProgrammerType=3
ProgrammerPathNameOther=$bin/pk2cmd
ProgrammerCommandLineOptionsOther=$options
ProgrammerShowOutputOther=1
AutoCloseCW=1
AutoCloseCWTime=2
INI
  "$RAVELIN" "$WORK/proj/blink.pbp" >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  local win
  win=$(wait_window "^Tallowby Lite - ") || { cat "$WORK/app.log"; exit 1; }
  xdotool windowfocus --sync "$win"
  xdotool key --clearmodifiers F6
  OUTPUT=$(wait_window "^$caption\$") || fail "no window '$caption' after F6 with $options"
}

launch '--say programming --status 5' 'Programmer Output - Auto Close Canceled - Esc to Close'
xdotool windowfocus --sync "$OUTPUT"
xdotool key --clearmodifiers Escape
wait_gone '^Programmer Output' || fail "Esc did not close the programmer's output window"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=

launch '--say programming' 'Programmer Output - Auto Close in: 2 Secs - Esc to Cancel'
wait_gone '^Programmer Output' || fail "the countdown did not close the programmer's output window"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=
echo ok
