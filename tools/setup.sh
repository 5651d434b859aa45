#!/usr/bin/env bash
# Installs, from Debian's packages, what the machine lacks: with no option what the IDE needs to be
# built and run (./run.sh); with --tests also what the tests, the benchmarks and the fuzz targets
# use (./test.sh). A step that needs more names its packages as arguments (tools/wine-tests.sh does).
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libqscintilla2-qt6-dev
          qt6-serialport-dev libfontconfig-dev xdg-utils fonts-dejavu-core)
if [ "${1:-}" = --tests ]; then
  shift
  packages+=(libgtest-dev googletest xvfb xdotool x11-utils xauth poppler-utils gputils)
  # The tests that run under a Turkish locale generate it with localedef.
  packages+=(locales)
  # The fuzz targets (tools/fuzz.sh) are built with clang and its libFuzzer runtime.
  packages+=(clang libclang-rt-14-dev)
  # ./test.sh checks the C++ layout with clang-format.
  packages+=(clang-format)
  # The end-to-end test that reads the status bar does so through the accessibility bus.
  packages+=(dbus-daemon at-spi2-core python3-gi)
  # The install tests validate the desktop files and build the .deb; CPack's dependency scan reads
  # the program's libraries with `file`.
  packages+=(desktop-file-utils appstream shared-mime-info dpkg-dev file)
  # The end-to-end tests of window frames and titles run under a real window manager.
  packages+=(openbox)
  # The serial monitor's tests talk through pseudo-terminal pairs that socat makes.
  packages+=(socat)
  # Simulate (F9) runs programs in gpsim; its tests build them with gpasm and run them there.
  packages+=(gpsim)
  # The Windows side of the platform layer is cross-compiled by ctest where mingw-w64 is there.
  packages+=(g++-mingw-w64-x86-64-posix)
fi
packages+=("$@")
missing=()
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
