#!/usr/bin/env bash
# Builds the page and makes the web package (build-web/package, a ZIP of the page's folder) and the ZIP of
# its source, unpacks the package into a temporary folder and checks it: the files it holds, its notices
# (the licence of the whole, where the source is, the glyph data's origin), the source ZIP's contents, and
# the unpacked page itself, served and driven in headless Chromium by the board's end-to-end tests of the
# Linux build (build/ unless one is named).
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
pace_control.js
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

# The page's source: the board's tree, the console fonts, and BUILD.txt with the emscripten it was built with.
cmake --build build-web --target web-source-zip >/dev/null
source_zip=${zip%.zip}-source.zip
mv "build-web/$(basename "$source_zip")" "$source_zip"
source_name=$(basename "$source_zip" .zip)
entries=$(unzip -Z1 "$source_zip")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-web/CMakeCache.txt)
for file in BUILD.txt dispatch-board-$version/CMakeLists.txt dispatch-board-$version/COPYING \
  dispatch-board-$version/web_sdl/page.js console-data/default8x16.psf.gz console-data/copyright; do
  grep -qx "$source_name/$file" <<<"$entries" || fail "the source ZIP lacks $file"
done
emscripten="emscripten $(dpkg-query -W -f='${Version}' emscripten)"
unzip -p "$source_zip" "$source_name/BUILD.txt" | grep -qF "  $emscripten" ||
  fail "the source ZIP's BUILD.txt does not name $emscripten"

# The notices: the program as a whole under the GPL 2 only, where its source is, the glyph data's origin as
# console-data's documentation gives it.
notices=$(tr -s ' \n' '  ' <"$page/NOTICES.txt")
for words in "GPL 2 only" "$source_name.zip" "Debian's emscripten ${emscripten#emscripten }" \
  "iso* fonts, which are by Kosta Kostis" "read from a PC's video hardware, a dump of its ROM font"; do
  grep -qF -- "$words" <<<"$notices" || fail "NOTICES.txt lacks \"$words\""
done

# The first screen, keys, a call, the error box and the end, from the unpacked page.
DISPATCH_WEB_PAGE=$page "$build/tests/e2e/board/board_window_e2e" --gtest_filter='*/Web'
echo "web package check: $zip holds the page and its notices, and the page works"
