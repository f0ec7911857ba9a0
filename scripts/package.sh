#!/usr/bin/env bash
# Builds the Debian package the Debian way (dpkg-buildpackage, debian/) in a copy of the
# source tree, so that the tree itself stays clean: "scripts/package.sh [folder]" leaves
# hospodar_<version>_amd64.deb in the folder (build-deb/ by default).
# The copy keeps its CMake build folder (build-package/) between runs and is built without the
# pre-clean, so a second package build compiles only what changed; a first one takes the
# objects of the tree's build from the compiler cache (debian/rules).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mkdir -p "${1:-build-deb}" && cd "${1:-build-deb}" && pwd)
copy="$out/hospodar"

mkdir -p "$copy"
find "$copy" -mindepth 1 -maxdepth 1 ! -name build-package -exec rm -rf {} +
# Everything but version control and build folders (build/, build-*/ as .gitignore names them).
tar --exclude-vcs --exclude=./build --exclude='./build-*' -cf - . | tar -C "$copy" -xf -

rm -f "$out"/hospodar_*.deb "$out"/hospodar-dbgsym_*.deb "$out"/hospodar_*.buildinfo "$out"/hospodar_*.changes
(cd "$copy" && dpkg-buildpackage -us -uc -b -nc -J"${JOBS:-2}")
ls "$out"/hospodar_*.deb
