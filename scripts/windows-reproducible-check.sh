#!/usr/bin/env bash
# Checks that the Windows build is reproducible: builds dispatch-board.exe again from nothing in a build folder
# of its own (build-windows-again, removed afterwards), with the dependencies of build-windows, and compares
# it byte for byte with build-windows/dispatch-board.exe, which scripts/windows-build.sh makes first.
set -euo pipefail
cd "$(dirname "$0")/.."

first=build-windows/dispatch-board.exe
again=build-windows-again
[ -f "$first" ] || { echo "no $first: run scripts/windows-build.sh first" >&2; exit 1; }
rm -rf "$again"
trap 'rm -rf "$again"' EXIT
cmake --preset windows -B "$again" -DDISPATCH_TESTS=OFF >/dev/null
cmake --build "$again" -j"${JOBS:-$(nproc)}" --target dispatch-board >/dev/null
if ! cmp "$first" "$again/dispatch-board.exe"; then
  echo "the Windows executable built twice from the same sources differs" >&2
  exit 1
fi
echo "The Windows executable is the same byte for byte when built again: $first"
