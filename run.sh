#!/usr/bin/env bash
# Set-up, build, and start the IDE; arguments go to it (a path to open). Only what the IDE needs is
# installed and built: the tests and benchmarks are ./test.sh's.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
TARGET=ravelin tools/build.sh
exec "${BUILD_DIR:-build}/ravelin" "$@"
