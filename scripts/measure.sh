#!/usr/bin/env bash
# Measures the running board from outside, in its own Xvfb: the main thread's share of a core while the
# board runs untouched, passes a second (read from the clock in the window), the time from a key typed
# with xdotool to the window's pixels showing it, and resident memory beside a bare SDL window's; then the
# board at a pace of 20 and of 1,000 passes a second: how near its clock keeps to them over a minute, the
# processor time it takes and the time from a key to the pixels at 20. Then the web build's page in
# headless Chromium beside it: passes a second as a share of the native board's, its page's thread while
# untouched, its first picture, its compressed size and the same paces; and the Windows executable under
# Wine at the same paces.
# Takes about 7 minutes and asserts nothing; BUILD_DIR names the build folder (default build/).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${BUILD_DIR:-build}
windows_board=$(scripts/windows-build.sh | tail -n 1)
cmake --preset default -B "$build_dir" -DDISPATCH_WINDOWS_BOARD="$windows_board" >/dev/null
scripts/web-driver-build.sh "$build_dir" dispatch-measure
exec "$build_dir/tests/perf/dispatch-measure"
