#!/usr/bin/env bash
# Measures the running board from outside, in its own Xvfb, on the SDL 1.2 it is built with and on
# sdl12-compat: the main thread's share of a core while the board runs untouched, passes a second (read
# from the clock in the window), the share of the window that each update draws (the X server's damage
# reports), the time from a key typed with xdotool to the window's pixels showing it, and resident memory
# beside a bare SDL window's, and the main thread again in a window at scale 2; then the board at a pace
# of 20 and of 1,000 passes a second: how near its clock keeps to them over a minute, the processor time
# it takes and the time from a key to the pixels at 20. Then the web build's page in headless Chromium: its compressed size, its first picture, its
# page's thread while untouched, and three rounds of 150 shots each of the page's canvas and of the
# native window in turn, pooled: how often each shows the whole first screen, and the page's passes a
# second beside the native board's; the same rounds in Firefox and WebKitGTK; then the page at the same
# paces, and the Windows executable under Wine at them.
# Takes about 9 minutes and asserts nothing; BUILD_DIR names the build folder (default build/).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${BUILD_DIR:-build}
windows_board=$(scripts/windows-build.sh | tail -n 1)
cmake --preset default -B "$build_dir" -DDISPATCH_WINDOWS_BOARD="$windows_board" >/dev/null
scripts/web-driver-build.sh "$build_dir" dispatch-measure
exec "$build_dir/tests/perf/dispatch-measure"
