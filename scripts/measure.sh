#!/usr/bin/env bash
# Measures the running board from outside, in its own Xvfb: the main thread's share of a core while the
# board runs untouched, passes a second (read from the clock in the window), the time from a key typed
# with xdotool to the window's pixels showing it, and resident memory beside a bare SDL window's; then the
# web build's page in headless Chromium beside it: passes a second as a share of the native board's, its
# page's thread while untouched, its first picture and its compressed size.
# Takes about 80 s and asserts nothing; BUILD_DIR names the build folder (default build/).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${BUILD_DIR:-build}
scripts/web-driver-build.sh "$build_dir" dispatch-measure
exec "$build_dir/tests/perf/dispatch-measure"
