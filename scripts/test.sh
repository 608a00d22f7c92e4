#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit and end-to-end tests in build/, the
# end-to-end tests again on sdl12-compat, the unit tests again under AddressSanitizer with
# UndefinedBehaviorSanitizer (build-asan) and under
# ThreadSanitizer (build-tsan), a scripted session and the start-up's screen replacement in Xvfb with
# the boards of both, each fuzz target for a bounded time (build-fuzz), the Windows build with its
# unit tests under Wine (build-windows) and built again to the same bytes, the web build with its page
# in headless Chromium (build-web), the Debian package, the Windows packages and the web package.
# Ends non-zero on the first failure. FUZZ_SECONDS sets the time per fuzz target (default 60), JOBS the
# jobs of every build and test run (default: the number of processors).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${JOBS:-$(nproc)}
fuzz_seconds=${FUZZ_SECONDS:-60}
# The tests run through CMakePresets.json's test presets, which set each build's test options (a test
# that hangs fails after 300 s). A sanitizer report ends the process with a status of its own, which no
# test expects, so every report fails its test; halt_on_error makes every kind of report end the process.
# The sanitizer test presets set the same options for the unit tests as these for the sessions and fuzzing.
asan_options="detect_leaks=1:halt_on_error=1:exitcode=86"
ubsan_options="halt_on_error=1:print_stacktrace=1:exitcode=86"
tsan_options="halt_on_error=1:second_deadlock_stack=1:exitcode=66"

step() { printf '\n=== %s\n' "$*"; }

step "Set-up"
scripts/setup.sh

step "Formatting: every C++ file as .clang-format has it, and no include climbs out of its folder"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
scripts/check-includes.sh

# The Windows build comes first: the Linux build's end-to-end tests run its executables under Wine too.
step "Windows build (build-windows), cross-built with mingw-w64"
scripts/windows-build.sh
cmake --preset windows -DDISPATCH_WERROR=ON
cmake --build build-windows -j"$jobs"

step "Reproducible Windows build: the executable built again from nothing, the same bytes"
scripts/windows-reproducible-check.sh

# ---- The web build comes before the Linux build too: the Linux build's end-to-end tests drive its page
# in headless Chromium (label e2e-web, tests/e2e/web/), which DISPATCH_WEB_BOARD turns on.
step "Web build (build-web) with emscripten"
scripts/web-build.sh -DDISPATCH_WERROR=ON
cmake --build build-web -j"$jobs"

step "Build (build/)"
cmake --preset default -DDISPATCH_WERROR=ON -DDISPATCH_WINDOWS_BOARD="$PWD/build-windows/dispatch-board.exe" \
  -DDISPATCH_WEB_BOARD="$PWD/build-web/web"
cmake --build build -j"$jobs"

step "All tests, unit and end-to-end, those of the Windows executables under Wine and of the web page in Chromium among them"
ctest --preset default -j"$jobs"

# ---- The same binaries on sdl12-compat, the SDL 1.2 interface over SDL 2: every Linux end-to-end test
# again, with the loader pointed at its library (tests/CMakeLists.txt); their names begin "sdl12-compat:".
step "End-to-end tests again on sdl12-compat (SDL 1.2 over SDL 2)"
ctest --preset sdl12-compat -j"$jobs"

step "Web unit tests under node (build-web)"
ctest --preset web -j"$jobs"

step "AddressSanitizer and UndefinedBehaviorSanitizer build (build-asan)"
cmake --preset asan -DDISPATCH_WERROR=ON
cmake --build build-asan -j"$jobs"

step "Unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ctest --preset asan -j"$jobs"

step "ThreadSanitizer build (build-tsan)"
cmake --preset tsan -DDISPATCH_WERROR=ON
cmake --build build-tsan -j"$jobs"

step "Unit tests under ThreadSanitizer"
ctest --preset tsan -j"$jobs"

# ---- The operator's scripted session (tests/e2e/board/reliability_session_e2e.cpp) and the start-up's
# screen replacement under a presenting display (tests/e2e/board/screen_replacement_e2e.cpp) in Xvfb,
# played against the sanitizer builds' boards. Their reports go to files, so that a report is seen
# whatever the process's status; any file fails the step.
step "Scripted session and start-up screen replacement in Xvfb with the boards of build-tsan and build-asan"
session_reports=$(mktemp -d)
trap 'rm -rf "$session_reports"' EXIT
play_session() {  # <sanitizer build> <OPTIONS_VARIABLE=value>...
  local sanitizer_build="$PWD/$1"
  shift
  env "$@" DISPATCH_BOARD_UNDER_TEST="$sanitizer_build/dispatch-board" build/tests/e2e/board/reliability_session_e2e
  env "$@" DISPATCH_FAULTY_BOARD_UNDER_TEST="$sanitizer_build/tests/e2e/board/dispatch-board-with-faults" \
    build/tests/e2e/board/screen_replacement_e2e
}
play_session build-tsan TSAN_OPTIONS="$tsan_options:log_path=$session_reports/tsan"
# LeakSanitizer names the suppressions it used unless told not to; only reports may leave files.
play_session build-asan ASAN_OPTIONS="$asan_options:log_path=$session_reports/asan" \
  UBSAN_OPTIONS="$ubsan_options:log_path=$session_reports/ubsan" \
  LSAN_OPTIONS="suppressions=$PWD/tests/harness/system_library_leaks.supp:print_suppressions=0"
if compgen -G "$session_reports/*" >/dev/null; then
  echo "Sanitizer reports from the boards in Xvfb:"
  cat "$session_reports"/*
  exit 1
fi

# ---- Fuzz targets: every tests/fuzz/*_fuzz.cpp, built with clang and run for a bounded time. ----
step "Fuzz targets (build-fuzz)"
shopt -s nullglob
fuzz_sources=(tests/fuzz/*_fuzz.cpp)
shopt -u nullglob
if [ ${#fuzz_sources[@]} -eq 0 ]; then
  echo "No fuzz targets."
else
  cmake --preset fuzz -DDISPATCH_WERROR=ON
  targets=()
  for source in "${fuzz_sources[@]}"; do targets+=("$(basename "$source" .cpp)"); done
  cmake --build build-fuzz -j"$jobs" --target "${targets[@]}"
  for target in "${targets[@]}"; do
    corpus="build-fuzz/corpus/$target"
    mkdir -p "$corpus"
    echo "--- $target for ${fuzz_seconds}s"
    ASAN_OPTIONS=$asan_options UBSAN_OPTIONS=$ubsan_options \
      "build-fuzz/tests/fuzz/$target" -max_total_time="$fuzz_seconds" -print_final_stats=1 \
        -artifact_prefix="build-fuzz/$target-" "$corpus"
  done
fi

step "Unit tests of the Windows build under Wine"
ctest --preset windows -j"$jobs"

step "Debian package (build/package), unpacked and its program started in Xvfb"
scripts/package-check.sh

step "Windows packages (build-windows), the installer installed under Wine and its program started"
scripts/windows-package-check.sh build

step "Web package (build-web/package), unpacked and its page driven in headless Chromium"
scripts/web-package-check.sh build

step "All tests passed"
