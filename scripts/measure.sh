#!/usr/bin/env bash
# Measures the running board from outside, in its own Xvfb: the main thread's share of a core while the
# board runs untouched, passes a second (read from the clock in the window), the time from a key typed
# with xdotool to the window's pixels showing it, and resident memory beside a bare SDL window's.
# Takes about 40 s and asserts nothing; BUILD_DIR names the build folder (default build/).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${BUILD_DIR:-build}
scripts/setup.sh
cmake --preset default -B "$build_dir" >/dev/null
cmake --build "$build_dir" --target dispatch-measure -j"${JOBS:-$(nproc)}"
exec "$build_dir/tests/perf/dispatch-measure"
