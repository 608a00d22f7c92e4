#!/usr/bin/env bash
# Makes the README's pictures of the board's first screen as the end-to-end tests read them back from the
# real window in a private Xvfb: docs/board.png at scale 1, and docs/board-scale-2.png on a desktop of
# 192 dpi, where the window shows each pixel as 2 x 2. BUILD_DIR names the build folder (default build/).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${BUILD_DIR:-build}
scripts/setup.sh
cmake --preset default -B "$build_dir"
cmake --build "$build_dir" --target board_window_e2e board_scale_e2e -j"${JOBS:-$(nproc)}"

# Each is written beside its picture first, so a failed run leaves the old one as it was.
mkdir -p docs
shoot() {  # <picture> <variable that names the file> <test program> <test>
  local shot="docs/$1.new"
  rm -f "$shot"
  env "$2=$PWD/$shot" "$build_dir/tests/e2e/board/$3" --gtest_filter="$4"
  mv "$shot" "docs/$1"
  echo "docs/$1 written"
}
shoot board.png DISPATCH_SCREENSHOT board_window_e2e BoardWindow.FirstScreenMatchesTheExpectedBoard/X11
shoot board-scale-2.png DISPATCH_SCALED_SCREENSHOT board_scale_e2e \
  ScaledFirstScreen.ShowsEveryPixelAsAWholeBlockOfItsColour/X11_Desktop192Dpi
