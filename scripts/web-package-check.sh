#!/usr/bin/env bash
# Builds the page and makes the web package (build-web/package, a ZIP of the page's folder), unpacks it
# into a temporary folder and checks it: the files it holds, and the unpacked page itself, served and
# driven in headless Chromium by the board's end-to-end tests of the Linux build (build/ unless one is named).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
package_folder=build-web/package
expected_files="COPYING
NOTICES.txt
dispatch-board.js
dispatch-board.wasm
dispatch-board.worker.js
index.html
notices/console-data.txt
notices/emscripten.txt
page.js
painter.js"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

fail() {
  echo "web package check: $*" >&2
  exit 1
}

scripts/web-driver-build.sh "$build" board_window_e2e
rm -rf "$package_folder"
cpack --config build-web/CPackConfig.cmake -B "$package_folder"
shopt -s nullglob
packages=("$package_folder"/dispatch-board-*-web.zip)
shopt -u nullglob
[ ${#packages[@]} -eq 1 ] || fail "expected one ZIP in $package_folder, found ${#packages[@]}"
zip=${packages[0]}

unzip -q "$zip" -d "$root"
page="$root/$(basename "$zip" .zip)"
[ -d "$page" ] || fail "$zip does not hold the folder $(basename "$page")"
files=$(cd "$page" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$files" = "$expected_files" ] || fail "$zip holds"$'\n'"$files"$'\n'"instead of"$'\n'"$expected_files"

# The first screen, keys, a call, the error box and the end, from the unpacked page.
DISPATCH_WEB_PAGE=$page "$build/tests/e2e/board/board_window_e2e" --gtest_filter='*/Web'
echo "web package check: $zip holds the page and its notices, and the page works"
