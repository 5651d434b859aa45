#!/usr/bin/env bash
# The installed program started from a folder it cannot write, as under /usr: the device list
# still comes from beside it, the untitled document lies in the user's documents folder (the XDG
# one, here with a blank in its name) and Save writes it there, and F5 writes the compile script
# and temp.dat into the per-user data folder, where the output window reads the result.
here=$(dirname "$0")
# Root writes into any folder whatever its mode, so for root a read-only bind mount in a mount
# namespace of this test's own does the job.
if [ "$(id -u)" = 0 ] && [ -z "${RAVELIN_OWN_MOUNTS:-}" ]; then
  unshare --mount --propagation private true 2>/dev/null || { echo "SKIP: cannot make a read-only folder as root"; exit 77; }
  RAVELIN_OWN_MOUNTS=1 exec unshare --mount --propagation private bash "$0" "$@"
fi
source "$here/lib.bash"
need gpasm xdotool Xvfb
source "$here/../e2e/lib.bash" "$RAVELIN"

root=$WORK/root
prog=$root/usr/lib/ravelin
install_into "$root"
if [ "$(id -u)" = 0 ]; then
  mount --bind "$prog" "$prog" && mount -o remount,bind,ro "$prog"
  trap 'umount --lazy "$prog"; cleanup' EXIT
else
  chmod a-w "$prog"
  trap 'chmod u+w "$prog"; cleanup' EXIT
fi
touch "$prog/probe" 2>/dev/null && fail "the program folder is still writable"

unset XDG_DATA_HOME
docs="$HOME/My Documents"
mkdir -p "$XDG_CONFIG_HOME"
echo 'XDG_DOCUMENTS_DIR="$HOME/My Documents"' >"$XDG_CONFIG_HOME/user-dirs.dirs"
data=$HOME/.local/share/ravelin
device=$(($(grep -n '^PIC16F84:' "$prog/device.ide" | cut -d: -f1) - 1))
printf '[Startup]\nCompilerPathName=/usr/bin/gpasm\nDefaultDevice=%s\nAutoCloseCWTime=2\n' "$device" >"$RAVELIN_SETTINGS"

start_xvfb
"$root/usr/bin/ravelin" >"$WORK/app.log" 2>&1 &
APP_PID=$!
win=$(wait_window '^Tallowby Lite') || { cat "$WORK/app.log"; exit 1; }
title=$(xdotool getwindowname "$win")
[ "$title" = "Tallowby Lite - [$docs/Untitled.pbp]" ] || fail "title '$title'"

xdotool windowfocus --sync "$win"
for line in ' org 0' ' end'; do
  xdotool type --delay 20 "$line"
  xdotool key --clearmodifiers Return
done
xdotool key --clearmodifiers F5
wait_window '^Compiler Output - Auto Close in: [12] Secs - Esc to Cancel$' >/dev/null ||
  { cat "$data/temp.dat" 2>/dev/null; fail "no countdown for a clean compile"; }
grep -qx ' org 0' "$docs/Untitled.pbp" || fail "the untitled document was not saved in the documents folder"
[ -s "$docs/Untitled.hex" ] || fail "no .hex beside the document"
grep -q "'/usr/bin/gpasm' '-p16F84' '$docs/Untitled.pbp'" "$data/runpb.sh" || fail "script: $(cat "$data/runpb.sh")"
[ -f "$data/temp.dat" ] || fail "no temp.dat in $data"
[ -z "$(ls -A "$prog" | grep -v -x -e ravelin -e device.ide)" ] || fail "the program folder holds $(ls "$prog")"
echo ok
