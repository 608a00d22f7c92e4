#!/usr/bin/env bash
# Checks that the Windows build is reproducible: builds dispatch-board.exe again from nothing in a build folder
# deeper than build-windows (in build-windows-again, removed afterwards), with the dependencies of
# build-windows, installs both as the packages ship the program (stripped, with the release's time in its
# header) and compares the two shipped files byte for byte. scripts/windows-build.sh makes build-windows first.
set -euo pipefail
cd "$(dirname "$0")/.."

first=build-windows
[ -f "$first/dispatch-board.exe" ] || { echo "no $first/dispatch-board.exe: run scripts/windows-build.sh first" >&2; exit 1; }
again=build-windows-again/one/folder/deeper
rm -rf build-windows-again
trap 'rm -rf build-windows-again' EXIT
cmake --preset windows -B "$again" -DDISPATCH_TESTS=OFF >/dev/null
cmake --build "$again" -j"${JOBS:-$(nproc)}" --target dispatch-board >/dev/null
for build in "$first" "$again"; do
  cmake --install "$build" --prefix "$PWD/build-windows-again/shipped/$build" >/dev/null
done
if ! cmp "build-windows-again/shipped/$first/dispatch-board.exe" "build-windows-again/shipped/$again/dispatch-board.exe"; then
  echo "the shipped Windows executable built twice from the same sources, in folders of different depth, differs" >&2
  exit 1
fi
echo "The shipped Windows executable is the same byte for byte when built again in another folder"
