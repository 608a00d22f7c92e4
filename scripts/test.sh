#!/usr/bin/env bash
# Installs what is missing and runs every test: the formatting checks, then one workflow of
# CMakePresets.json per build (configure, build, test), then the package checks. Ends non-zero on the
# first failure; whether it passes or not, it ends with the tests that failed once and passed on
# their retry, each with the log of its failure. JOBS sets the jobs of every build and test run
# (default: the number of processors).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${JOBS:-$(nproc)}
# A workflow takes no options of its own: cmake --build and ctest read these.
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs CTEST_PARALLEL_LEVEL=$jobs JOBS=$jobs

step() { printf '\n=== %s\n' "$*"; }

retried=$(mktemp)
list_retried() {
  if [ -s "$retried" ]; then
    step "Tests that failed once and passed on their retry"
    cat "$retried"
  fi
  rm -f "$retried"
}
trap list_retried EXIT

# Runs a workflow preset, then notes the tests of its build folder that passed only on their retry.
workflow() {  # <preset> <build folder> <what it does>
  step "$3 (cmake --workflow --preset $1)"
  rm -f "$2/Testing/Temporary/LastTest.log"
  local status=0
  cmake --workflow --preset "$1" || status=$?
  scripts/retried-tests.sh "$2" >>"$retried"
  return "$status"
}

step "Set-up"
scripts/setup.sh
scripts/windows-setup.sh
scripts/windows-deps.sh build-windows/deps
scripts/web-setup.sh

step "Formatting: every C++ file as .clang-format has it, and no include climbs out of its folder"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
scripts/check-includes.sh

# The Windows, web and sanitizer builds come first: the Linux build's end-to-end tests run their
# programs too (the executables under Wine, the page in headless Chromium, the sanitizer builds' boards
# in Xvfb).
workflow windows build-windows "Windows build (build-windows), its unit tests under Wine"

step "Reproducible Windows build: the executable built again from nothing, the same bytes"
scripts/windows-reproducible-check.sh

workflow web build-web "Web build (build-web) with emscripten, its unit tests under node"
workflow asan build-asan "AddressSanitizer and UndefinedBehaviorSanitizer build (build-asan), its unit tests"
workflow tsan build-tsan "ThreadSanitizer build (build-tsan), its unit tests"
workflow default build "Build (build/), every unit and end-to-end test, of the other builds' programs too"
workflow sdl12-compat build "End-to-end tests again on sdl12-compat (SDL 1.2 over SDL 2)"
workflow fuzz build-fuzz "Fuzz targets (build-fuzz), each for a bounded time"

step "Debian package (build/package), unpacked and its program started in Xvfb"
scripts/package-check.sh

step "Windows packages (build-windows), the installer installed under Wine and its program started"
scripts/windows-package-check.sh build

step "Web package (build-web/package), unpacked and its page driven in headless Chromium"
scripts/web-package-check.sh build

step "All tests passed"
