#!/usr/bin/env bash
# Builds the board as a static web page with Debian's emscripten: installs what is missing, configures the
# web preset and builds the program. The page's folder (index.html, page.js, painter.js, pace_control.js,
# dispatch-board.js with its worker and its .wasm) is the last line of the output; scripts/web-serve.sh serves it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/web-setup.sh
cmake --preset web "$@"
cmake --build build-web -j"${JOBS:-$(nproc)}" --target dispatch-board
folder=$PWD/build-web/web
[ -f "$folder/dispatch-board.wasm" ] || { echo "no page in $folder" >&2; exit 1; }
echo "$folder"
