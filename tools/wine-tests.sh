#!/usr/bin/env bash
# Cross-builds the Windows half (the platform layer's Win32 side, the pure logic and their tests;
# no Qt) with mingw-w64 into ${WINE_BUILD_DIR:-build-wine} and runs its tests under Wine, in a
# temporary prefix with one Wine server for the whole run. Then, in the same prefix, the Linux
# program's GUI tests that run the cross-built stand-in as a Windows compiler and programmer through
# Wine (building ${BUILD_DIR:-build} first when it has no tests yet). JOBS=n limits the builds and the
# tests; extra arguments go to the Windows half's ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --tests g++-mingw-w64-x86-64-posix wine wine64
build=${WINE_BUILD_DIR:-build-wine}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S tests/wine -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake"
fi
cmake --build "$build" --parallel "${JOBS:-$(nproc)}"
# shellcheck source=../tests/wine/wine-prefix.sh
source tests/wine/wine-prefix.sh
trap wine_prefix_stop EXIT
wine_prefix_start
ctest --test-dir "$build" --output-on-failure --parallel "${JOBS:-$(nproc)}" "$@"
linux=${BUILD_DIR:-build}
[ -x "$linux/tests/ravelin_gui_tests" ] || tools/build.sh
RAVELIN_STANDIN="$(cd "$build" && pwd)/standin.exe" \
  ctest --test-dir "$linux" --output-on-failure --parallel "${JOBS:-$(nproc)}" -R '^WineRoute' --no-tests=error
