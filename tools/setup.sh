#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build and the tests need and the machine lacks;
# a step that needs more names its packages as arguments (tools/wine-tests.sh does).
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libqscintilla2-qt6-dev
          libgtest-dev googletest xvfb xdotool x11-utils xauth xdg-utils
          fonts-dejavu-core poppler-utils gputils "$@")
missing=()
# The fuzz targets (tools/fuzz.sh) are built with clang and its libFuzzer runtime.
packages+=(clang libclang-rt-14-dev)
# The end-to-end test that reads the status bar does so through the accessibility bus.
packages+=(dbus-daemon at-spi2-core python3-gi)
# The end-to-end tests of window frames and titles run under a real window manager.
packages+=(openbox)
# The install tests validate the desktop files and build the .deb.
packages+=(desktop-file-utils appstream shared-mime-info dpkg-dev)
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "Missing packages, and no sudo to install them. Run as root:" >&2
    echo "  apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
