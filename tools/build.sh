#!/usr/bin/env bash
# Configures once and builds incrementally into ${BUILD_DIR:-build}.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja ${CMAKE_ARGS:-}
fi
cmake --build "$build" --parallel "$(nproc)"
