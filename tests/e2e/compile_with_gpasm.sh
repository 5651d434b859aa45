#!/usr/bin/env bash
# F5 compiles the open document with Debian's gpasm configured as the compiler: the output window
# shows the result and counts down to close when it is clean, and the .hex lies beside the source;
# a program with an undefined symbol keeps the cancelled caption until Esc.
source "$(dirname "$0")/lib.bash"
gpasm_program_folder AutoCloseCWTime=2
start_xvfb

# Runs the program on one document, presses F5 and prints the output window's id.
compile() {
  "$prog/ravelin" "$1" >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  local win
  win=$(wait_window "^Tallowby Lite - ") || { cat "$WORK/app.log"; exit 1; }
  xdotool windowfocus --sync "$win"
  xdotool key --clearmodifiers F5
}

clean="$WORK/my src/blink.asm"
printf '\torg 0\n\tbsf 0x03,5\n\tclrf 0x06\n\tbcf 0x03,5\nloop\tmovlw 0x55\n\tmovwf 0x06\n\tgoto loop\n\tend\n' >"$clean"
compile "$clean"
wait_window '^Compiler Output - Auto Close in: [12] Secs - Esc to Cancel$' >/dev/null ||
  { cat "$prog/temp.dat" 2>/dev/null; fail "no countdown for a clean compile"; }
grep -qi 'error' "$prog/temp.dat" && fail "gpasm reported an error: $(cat "$prog/temp.dat")"
wait_gone '^Compiler Output' || fail "the countdown did not close the output window"
[ -s "$WORK/my src/blink.hex" ] || fail "no .hex beside the source"
grep -q "^'/usr/bin/gpasm' '-p16F84' '$clean'" "$prog/runpb.sh" || fail "script: $(cat "$prog/runpb.sh")"
kill "$APP_PID"; wait "$APP_PID" 2>/dev/null || true; APP_PID=

broken="$WORK/my src/broken.asm"
printf '\torg 0\n\tgoto nowhere\n\tend\n' >"$broken"
compile "$broken"
out=$(wait_window '^Compiler Output - Auto Close Canceled - Esc to Close$') || fail "no cancelled caption"
grep -q 'nowhere' "$prog/temp.dat" || fail "temp.dat: $(cat "$prog/temp.dat")"
# What is tested is that nothing happens: the window is still there after longer than the
# countdown would have run, so this wait is a fixed one.
sleep 3
xdotool search --onlyvisible --name '^Compiler Output - Auto Close Canceled - Esc to Close$' >/dev/null ||
  fail "the output window with an error did not stay"
xdotool windowfocus --sync "$out"
xdotool key --clearmodifiers Escape
wait_gone '^Compiler Output' || fail "Esc did not close the output window"
echo ok
