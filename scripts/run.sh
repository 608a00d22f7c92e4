#!/usr/bin/env bash
# Installs what is missing, builds the dispatch board into build/ and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset default
cmake --build build --target dispatch-board -j"${JOBS:-$(nproc)}"
exec build/dispatch-board "$@"
