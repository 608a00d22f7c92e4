#!/usr/bin/env bash
# Measures the running board from outside, in its own Xvfb, on the SDL 1.2 it is built with and on
# sdl12-compat: the main thread's share of a core while the board runs untouched, passes a second (read
# from the clock in the window), the share of the window that each update draws (the X server's damage
# reports), the time from a key typed with xdotool to the window's pixels showing it, and resident memory
# beside a bare SDL window's; then the web build's page in headless Chromium: its compressed size, its
# first picture, its page's thread while untouched, and three rounds of 150 shots each of the page's
# canvas and of the native window in turn, pooled: how often each shows the whole first screen, and the
# page's passes a second beside the native board's.
# Takes about two minutes and asserts nothing; BUILD_DIR names the build folder (default build/).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${BUILD_DIR:-build}
scripts/web-driver-build.sh "$build_dir" dispatch-measure
exec "$build_dir/tests/perf/dispatch-measure"
