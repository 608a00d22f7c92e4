#!/usr/bin/env bash
# Builds the board as a static web page with Debian's emscripten: installs what is missing, configures the
# web preset and builds the program. The page's folder (index.html, page.js, dispatch-board.js with its
# worker and its .wasm) is the last line of the output; scripts/web-serve.sh serves it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/web-setup.sh
# emcc's tools run on node and need Debian's node modules, which a node other than Debian's does not find.
acorn=$(dpkg -L node-acorn | awk '/\/acorn$/ && !found { print; found = 1 }')
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}$(dirname "$acorn")
cmake --preset web "$@"
cmake --build build-web -j"$(nproc)" --target dispatch-board
folder=$PWD/build-web/web
[ -f "$folder/dispatch-board.wasm" ] || { echo "no page in $folder" >&2; exit 1; }
echo "$folder"
