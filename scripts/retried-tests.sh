#!/usr/bin/env bash
# Lists every test of a build folder's last ctest run that failed and then passed when it ran again,
# each with the log of its first failure: a regression that a retry hides is seen all the same.
# Prints nothing when there is none.
#   scripts/retried-tests.sh build-folder
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 build-folder" >&2; exit 2; }
log=$1/Testing/Temporary/LastTest.log
[ -f "$log" ] || exit 0
# ctest logs each run of a test whole, from its "n/m Testing: name" line to its result line.
awk '
  /^[0-9]+\/[0-9]+ Testing: / { name = substr($0, index($0, "Testing: ") + 9); run = "" }
  { run = run $0 "\n" }
  /^Test Failed\.$/ { if (!(name in failure)) failure[name] = run }
  /^Test Passed\.$/ { if ((name in failure) && !(name in retried)) { retried[name] = 1; order[++count] = name } }
  END {
    for (i = 1; i <= count; ++i) printf "Failed once, passed on its retry: %s\n%s\n", order[i], failure[order[i]]
  }
' "$log"
