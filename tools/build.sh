#!/usr/bin/env bash
# Configures and builds incrementally into ${BUILD_DIR:-build}. The folder remembers the CMAKE_ARGS
# it was configured with; other arguments configure it afresh, so an option dropped from them is
# dropped from the cache too. TARGET=name builds that target alone (./run.sh builds the IDE only).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
args=${CMAKE_ARGS:-}
remembered="$build/ravelin-cmake-args"
# A folder configured before GoogleTest was installed has no tests; a whole build looks again.
untested="$build/ravelin-tests-left-out"
if [ ! -f "$build/build.ninja" ] || [ ! -f "$remembered" ] || [ "$(cat "$remembered")" != "$args" ] ||
   { [ -z "${TARGET:-}" ] && [ -f "$untested" ]; }; then
  fresh=()
  [ -f "$build/CMakeCache.txt" ] && fresh=(--fresh)
  # shellcheck disable=SC2086 # the arguments are split as the caller wrote them
  cmake "${fresh[@]}" -S . -B "$build" -G Ninja $args
  printf '%s' "$args" >"$remembered"
fi
target=()
[ -n "${TARGET:-}" ] && target=(--target "$TARGET")
cmake --build "$build" --parallel "${JOBS:-$(nproc)}" "${target[@]}"
