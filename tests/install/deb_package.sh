#!/usr/bin/env bash
# CPack's .deb holds the installed layout and depends on the Qt 6 and QScintilla runtime packages
# (from dpkg-shlibdeps) and on Qt's platform plugins, so apt installs them with it.
source "$(dirname "$0")/lib.bash"
need cpack dpkg-deb dpkg-shlibdeps
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$BUILD/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; fail "cpack"; }
deb=$(echo "$out"/ravelin_*_*.deb)
[ -f "$deb" ] || fail "no ravelin_<version>_<arch>.deb in $(ls "$out")"

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 libqt6printsupport6 libqscintilla2-qt6-15 qt6-qpa-plugins; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }')
for entry in "./usr/lib/ravelin/ravelin" "./usr/lib/ravelin/device.ide" "./usr/bin/ravelin -> ../lib/ravelin/ravelin" \
             "./usr/share/applications/$APP_ID.desktop" "./usr/share/metainfo/$APP_ID.metainfo.xml" \
             "./usr/share/icons/hicolor/scalable/apps/$APP_ID.svg" "./usr/share/mime/packages/$APP_ID.xml"; do
  grep -qxF "$entry" <<<"$contents" || fail "the package lacks $entry"
done
echo ok
