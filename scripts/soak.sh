#!/usr/bin/env bash
# Runs the board in its own Xvfb for the given number of seconds (default 600) after a warm-up, entering
# and erasing calls between its passes, and fails if its resident size grows. Builds what it needs in build/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
cmake --preset default >/dev/null
cmake --build build -j"${JOBS:-$(nproc)}" --target dispatch-board reliability_memory_e2e
DISPATCH_SOAK_SECONDS=$seconds build/tests/e2e/x11/reliability_memory_e2e
