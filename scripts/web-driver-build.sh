#!/usr/bin/env bash
# Builds the web page and, in a Linux build folder configured to drive it (DISPATCH_WEB_BOARD names the
# page's folder), the programs named: what the scripts that run the page in headless Chromium need.
#   scripts/web-driver-build.sh build-folder target...
set -euo pipefail
cd "$(dirname "$0")/.."

[ $# -ge 2 ] || { echo "usage: $0 build-folder target..." >&2; exit 2; }
build_dir=$1
shift
scripts/setup.sh
web_board=$(scripts/web-build.sh | tail -n 1)
cmake --preset default -B "$build_dir" -DDISPATCH_WEB_BOARD="$web_board" >/dev/null
cmake --build "$build_dir" --target "$@" -j"${JOBS:-$(nproc)}"
