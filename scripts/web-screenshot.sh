#!/usr/bin/env bash
# Makes docs/web-board.png, the README's picture of the web page: the board's first screen as the board's
# end-to-end test reads it back from the page's canvas in headless Chromium. BUILD_DIR names the Linux
# build folder (default build/).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${BUILD_DIR:-build}
scripts/web-driver-build.sh "$build_dir" board_window_e2e

# Written beside the picture first, so a failed run leaves the old one as it was.
mkdir -p docs
shot=docs/web-board.png.new
rm -f "$shot"
DISPATCH_SCREENSHOT="$PWD/$shot" "$build_dir/tests/e2e/board/board_window_e2e" \
  --gtest_filter=BoardWindow.FirstScreenMatchesTheExpectedBoard/Web
mv "$shot" docs/web-board.png
echo "docs/web-board.png written"
