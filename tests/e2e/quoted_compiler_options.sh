#!/usr/bin/env bash
# A compiler named without a folder ("gpasm") is found on PATH, and option texts keep a quoted
# folder with a blank in it as one word: the include folder in the compiler options and the
# terminal in TerminalCommand. F5 with the console window shown compiles cleanly through both.
source "$(dirname "$0")/lib.bash"
gpasm_program_folder
start_xvfb

bin="$WORK/my bin"
includes="$WORK/my includes"
mkdir -p "$bin" "$includes"
# A terminal that notes its words and runs the program after its -e.
cat >"$bin/my term" <<'SCRIPT'
#!/bin/sh
printf '%s\n' "$@" >"$(dirname "$0")/term.args"
[ "$1" = -e ] && shift
exec "$@"
SCRIPT
chmod +x "$bin/my term"
# This test's own compiler keys stand in for the folder's.
sed -i '/^CompilerPathName=/d;/^CompilerCommandLineOptions=/d' "$RAVELIN_SETTINGS"
cat >>"$RAVELIN_SETTINGS" <<INI
CompilerPathName=gpasm
CompilerCommandLineOptions=-I "$includes" -w 1
DosWindow=0
AutoCloseCW=0
TerminalCommand="$bin/my term" -e
INI

printf 'LOOPS\tequ 0x20\n' >"$includes/consts.inc"
doc="$WORK/my src/blink.pbp"
printf '\tinclude "consts.inc"\n\torg 0\nloop\tmovlw LOOPS\n\tgoto loop\n\tend\n' >"$doc"

"$prog/ravelin" "$doc" >"$WORK/app.log" 2>&1 &
APP_PID=$!
win=$(wait_window "^Tallowby Lite - ") || { cat "$WORK/app.log"; exit 1; }
xdotool windowfocus --sync "$win"
xdotool key --clearmodifiers F5
wait_window '^Compiler Output - Esc to Close$' >/dev/null ||
  fail "no output window (the compiler was not accepted?): $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
wait_for 20 test -s "$WORK/my src/blink.hex" || true
[ -s "$WORK/my src/blink.hex" ] || fail "no blink.hex: $(cat "$prog/temp.dat" 2>/dev/null) from $(cat "$prog/runpb.sh")"
grep -qi 'error' "$prog/temp.dat" && fail "gpasm reported an error: $(cat "$prog/temp.dat")"
[ "$(head -n1 "$bin/term.args")" = "-e" ] || fail "the terminal received: $(cat "$bin/term.args" 2>/dev/null)"
grep -q "^'$(command -v gpasm)' '-I' '$includes' '-w' '1' '-p16F84' '$doc'" "$prog/runpb.sh" ||
  fail "script: $(cat "$prog/runpb.sh")"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=
echo ok
