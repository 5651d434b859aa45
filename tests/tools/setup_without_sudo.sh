#!/usr/bin/env bash
# A user who is not root and has no sudo gets the install line to run as root, and a failure.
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
status=0
PATH=$scratch/bin "$BASH" "$repo/tools/setup.sh" >"$scratch/out" 2>"$scratch/err" || status=$?
[ "$status" -ne 0 ] || { echo "setup.sh succeeded without installing"; exit 1; }
grep -q '^  apt-get install -y --no-install-recommends cmake ninja-build ' "$scratch/err" ||
  { echo "no install line to run as root:"; cat "$scratch/err"; exit 1; }
grep -q 'Run as root' "$scratch/err" || { echo "no explanation:"; cat "$scratch/err"; exit 1; }
[ ! -e "$scratch/apt-get-ran" ] || { echo "apt-get ran without root"; exit 1; }
