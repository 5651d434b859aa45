#!/usr/bin/env bash
# Set-up, build, and run every test (unit, GUI on the offscreen platform, end-to-end under Xvfb).
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
tools/build.sh
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure --parallel "$(nproc)" "$@"
