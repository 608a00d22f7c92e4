#!/usr/bin/env bash
# scripts/retried-tests.sh over a real ctest run with retries: the test that failed once and passed on
# its retry is listed with its first failure's output; one that passed at once and one that failed
# both times (a failure ctest reports itself) are not.
#   retried_tests_test.sh cmake ctest scripts/retried-tests.sh
set -euo pipefail
cmake=$1
ctest=$2
script=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/project"
cat >"$work/project/CMakeLists.txt" <<'PROJECT'
cmake_minimum_required(VERSION 3.25)
project(retries NONE)
enable_testing()
add_test(NAME passes COMMAND sh -c "echo passing at once")
add_test(NAME sdl12-compat:Suite.Case/1 COMMAND sh -c "if [ -e ran ]; then echo passing again; else touch ran; echo failing first; exit 1; fi")
add_test(NAME fails COMMAND sh -c "echo failing twice; exit 1")
PROJECT
"$cmake" -S "$work/project" -B "$work/build" >/dev/null
"$ctest" --test-dir "$work/build" --repeat until-pass:2 >/dev/null 2>&1 && { echo "the failing test passed" >&2; exit 1; }
listed=$("$script" "$work/build")

fail() {
  printf '%s\nListed:\n%s\n' "$1" "$listed" >&2
  exit 1
}
grep -qx 'Failed once, passed on its retry: sdl12-compat:Suite.Case/1' <<<"$listed" || fail "the retried test is not listed"
grep -q '^failing first$' <<<"$listed" || fail "its first failure's output is missing"
! grep -q '^passing again$' <<<"$listed" || fail "the output of the run that passed is listed"
! grep -q 'Testing: passes$\|Testing: fails$' <<<"$listed" || fail "a test that was not retried into passing is listed"
[ "$(grep -c '^Failed once, passed on its retry: ' <<<"$listed")" -eq 1 ] || fail "not exactly one test is listed"
