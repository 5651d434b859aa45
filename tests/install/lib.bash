# Shared by the install tests: the layout `cmake --install` makes of the build, in a scratch root.
set -euo pipefail
RAVELIN=${1:?path to the ravelin binary in its build folder}
BUILD=$(dirname "$RAVELIN")
APP_ID=com.vennicksystems.TallowbyLite
SKIP=77

fail() { echo "FAIL: $*"; exit 1; }
skip() { echo "SKIP: $*"; exit $SKIP; }
need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (tools/setup.sh installs it)"
  done
}

# Installs into ROOT with the prefix /usr, as the package does.
install_into() {
  DESTDIR=$1 cmake --install "$BUILD" --prefix /usr >/dev/null
}
