#!/usr/bin/env bash
# Builds the 64-bit Windows executable on Debian: installs what is missing, cross-builds the dependencies
# (kept while their versions are the same), configures the windows preset and builds the program.
# The executable's path is the last line of the output.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/windows-setup.sh
scripts/windows-deps.sh build-windows/deps
cmake --preset windows
cmake --build build-windows -j"${JOBS:-$(nproc)}" --target dispatch-board
executable=$PWD/build-windows/dispatch-board.exe
[ -f "$executable" ] || { echo "no executable at $executable" >&2; exit 1; }
echo "$executable"
