#!/usr/bin/env bash
# A user who is not root and has no sudo gets the install line to run as root, and a failure. The
# line holds what the IDE needs; with --tests also what the tests use, and any package named after.
set -euo pipefail
repo=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin"
# Every package reads as missing, the user is not root, and there is no sudo on the path.
printf '#!/bin/sh\nexit 1\n' >"$scratch/bin/dpkg-query"
printf '#!/bin/sh\necho 1000\n' >"$scratch/bin/id"
printf '#!/bin/sh\ntouch "%s/apt-get-ran"\n' "$scratch" >"$scratch/bin/apt-get"
chmod +x "$scratch/bin/"*
ln -s "$(command -v grep)" "$scratch/bin/grep"
# The packages of the install line that setup.sh prints with these arguments.
install_line() {
  local status=0
  PATH=$scratch/bin "$BASH" "$repo/tools/setup.sh" "$@" >"$scratch/out" 2>"$scratch/err" || status=$?
  [ "$status" -ne 0 ] || { echo "setup.sh $* succeeded without installing"; exit 1; }
  grep -q 'Run as root' "$scratch/err" || { echo "no explanation:"; cat "$scratch/err"; exit 1; }
  [ ! -e "$scratch/apt-get-ran" ] || { echo "apt-get ran without root"; exit 1; }
  grep '^  apt-get install -y --no-install-recommends ' "$scratch/err" | sed 's/^  apt-get install -y --no-install-recommends //' ||
    { echo "no install line to run as root:"; cat "$scratch/err"; exit 1; }
}
has() { [[ " $1 " == *" $2 "* ]]; }

ide=$(install_line)
[[ "$ide" == "cmake ninja-build "* ]] || { echo "the IDE's line: $ide"; exit 1; }
for p in qt6-base-dev libqscintilla2-qt6-dev; do has "$ide" "$p" || { echo "the IDE's line lacks $p: $ide"; exit 1; }; done
for p in libgtest-dev xvfb xdotool gputils clang file dpkg-dev; do
  ! has "$ide" "$p" || { echo "the IDE's line holds the test package $p: $ide"; exit 1; }
done

tests=$(install_line --tests wine)
for p in $ide libgtest-dev googletest xvfb xdotool xauth gputils locales clang dbus-daemon python3-gi dpkg-dev file wine; do
  has "$tests" "$p" || { echo "the tests' line lacks $p: $tests"; exit 1; }
done
! has "$tests" --tests || { echo "the option became a package: $tests"; exit 1; }

# Every program the test scripts call comes from a package of the tests' line (where it is
# installed here, so that its package can be asked). Debian's essential packages (dpkg, coreutils,
# util-linux) are on every system and not listed.
for program in file dpkg-shlibdeps cpack Xvfb xauth xdotool gpasm dbus-run-session desktop-file-validate \
               appstreamcli update-mime-database clang xdg-open; do
  path=$(command -v "$program") || continue
  package=$( { dpkg -S "$path" 2>/dev/null || dpkg -S "$(readlink -f "$path")" 2>/dev/null; } | head -n1 | cut -d: -f1) || continue
  [ -n "$package" ] || continue
  has "$tests" "$package" || { echo "$program comes from $package, which the tests' line lacks: $tests"; exit 1; }
done
