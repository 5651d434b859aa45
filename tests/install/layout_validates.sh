#!/usr/bin/env bash
# What `cmake --install` lays out: the program and device.ide in one folder with a link to the
# program in bin/, a desktop entry that opens the three source types, its icon, the MIME type the
# files get, and AppStream metadata, all passing the desktop's own validators.
source "$(dirname "$0")/lib.bash"
need desktop-file-validate appstreamcli update-mime-database
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
install_into "$root"
usr=$root/usr

[ "$(readlink -f "$usr/bin/ravelin")" = "$usr/lib/ravelin/ravelin" ] || fail "bin/ravelin is $(readlink "$usr/bin/ravelin")"
[ -x "$usr/lib/ravelin/ravelin" ] || fail "no program in lib/ravelin"
cmp -s "$usr/lib/ravelin/device.ide" "$BUILD/device.ide" || fail "no device.ide beside the installed program"

desktop=$usr/share/applications/$APP_ID.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
grep -qx 'Exec=ravelin %F' "$desktop" || fail "the desktop entry does not pass the files: $(grep Exec= "$desktop")"
grep -qx "Icon=$APP_ID" "$desktop" || fail "icon name: $(grep Icon= "$desktop")"
[ -s "$usr/share/icons/hicolor/scalable/apps/$APP_ID.svg" ] || fail "no icon"

out=$(appstreamcli validate-tree --no-net "$root" 2>&1) || fail "appstreamcli: $out"

# The MIME database built from the installed package file gives each source type the type the
# desktop entry opens.
grep -q '^MimeType=text/x-picbasic;$' "$desktop" || fail "desktop MimeType: $(grep MimeType= "$desktop")"
update-mime-database "$usr/share/mime" >/dev/null 2>&1
for ext in pbp pbc bas; do
  grep -qx "[0-9]*:text/x-picbasic:\*\.$ext" "$usr/share/mime/globs2" || fail "*.$ext has no text/x-picbasic glob"
done
echo ok
