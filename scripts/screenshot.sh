#!/usr/bin/env bash
# Makes docs/board.png, the README's picture: the board's first screen as the end-to-end test reads it
# back from the real window in a private Xvfb. BUILD_DIR names the build folder (default build/).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${BUILD_DIR:-build}
scripts/setup.sh
cmake --preset default -B "$build_dir"
cmake --build "$build_dir" --target board_window_e2e -j"${JOBS:-$(nproc)}"

# Written beside the picture first, so a failed run leaves the old one as it was.
mkdir -p docs
shot=docs/board.png.new
rm -f "$shot"
DISPATCH_SCREENSHOT="$PWD/$shot" "$build_dir/tests/e2e/board/board_window_e2e" \
  --gtest_filter=BoardWindow.FirstScreenMatchesTheExpectedBoard/X11
mv "$shot" docs/board.png
echo "docs/board.png written"
