#!/usr/bin/env bash
# Set-up, build, and start the IDE; arguments go to it (a path to open).
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
tools/build.sh
exec "${BUILD_DIR:-build}/ravelin" "$@"
