#!/usr/bin/env bash
# F8 with a hand-written [Serial] section opens the Serial Monitor on one end of a socat pty pair:
# bytes written at the other end land in the log file exactly as sent, and a line typed in the
# monitor's send line arrives at the other end with the stored line ending.
source "$(dirname "$0")/lib.bash"
command -v socat >/dev/null || fail "socat is not installed (tools/setup.sh --tests installs it)"
start_xvfb

SOCAT_PID=
PEER_PID=
end_pair() {
  [ -n "$PEER_PID" ] && kill "$PEER_PID" 2>/dev/null || true
  [ -n "$SOCAT_PID" ] && kill "$SOCAT_PID" 2>/dev/null || true
  cleanup
}
trap end_pair EXIT

socat pty,raw,echo=0,link="$WORK/a" pty,raw,echo=0,link="$WORK/b" 2>"$WORK/socat.log" &
SOCAT_PID=$!
wait_for 20 test -e "$WORK/b" || fail "socat made no pty pair: $(cat "$WORK/socat.log")"
# The device's end: what arrives is collected in peer.out, what it sends goes through fd 5.
exec 5<>"$WORK/b"
cat <&5 >"$WORK/peer.out" &
PEER_PID=$!

cat >"$RAVELIN_SETTINGS" <<INI
[Serial]
Port=$WORK/a
Baud=115200
LineEnding=LF
LogFile=$WORK/serial.log
INI
printf 'HSEROUT ["hi", 13, 10]\r\n' >"$WORK/hi.pbp"
"$RAVELIN" "$WORK/hi.pbp" >"$WORK/app.log" 2>&1 &
APP_PID=$!
win=$(wait_window "^Tallowby Lite - ") || { cat "$WORK/app.log"; exit 1; }
xdotool windowfocus --sync "$win"
xdotool key --clearmodifiers F8
monitor=$(wait_window "^Serial Monitor$") || { cat "$WORK/app.log"; exit 1; }

# The log file opens with the monitor.
wait_file "$WORK/serial.log" || fail "no log file"
printf 'T=21\r\n\001\377' >&5
wait_content "$WORK/serial.log" $'T=21\r\n\001\377' || fail "the log file does not hold the bytes sent"

# The focus is in the send line already.
xdotool windowfocus --sync "$monitor"
xdotool type --delay 20 "LED ON"
xdotool key --clearmodifiers Return
wait_content "$WORK/peer.out" $'LED ON\n' || fail "the typed line did not arrive"

kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=
kill "$PEER_PID" "$SOCAT_PID"
wait "$SOCAT_PID" 2>/dev/null || true
SOCAT_PID=
PEER_PID=
echo ok
