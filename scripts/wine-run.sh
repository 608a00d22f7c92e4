#!/usr/bin/env bash
# Runs a Windows program under Wine on an X display and ends with the program's exit status (its low 8 bits,
# as for any process here).
#   scripts/wine-run.sh [--display :N] [--prefix DIR] program.exe [argument...]
#   scripts/wine-run.sh --end DIR
# The Wine prefix is private: made for this one run and removed after it, or, with --prefix, made in DIR
# on first use and kept for the runs that name DIR (a program and the Windows tools that inspect it) until
# --end ends its processes and removes it. Programs that run at the same time on different displays need
# prefixes of their own: one prefix is one Windows desktop on one display, with one foreground window.
set -euo pipefail

. "$(dirname "$0")/wine-environment.sh"

# Wine's desktop process, which wineboot starts, holds the display for every program in the prefix.
make_prefix() {  # <dir>
  "$(dirname "$0")/wine-prefix.sh" "$1" 2>/dev/null
}

# A kept prefix is made once, even when several runs ask for it at the same time. Wine shuts its service
# processes down about five seconds after the last program ends, and a program started during that
# shutdown can hang; a keeper that waits forever on its standard input holds them up until --end. It
# starts while wineboot's services still run. The processes that outlive this run must not hold the lock
# or this run's output, or whoever reads that output would wait for them.
keep_prefix() {  # <dir>
  mkdir -p "$1"
  (
    flock 9
    [ -f "$1/.ready" ] && exit 0
    make_prefix "$1" </dev/null >"$1/.made.log" 2>&1 9>&- || { cat "$1/.made.log" >&2; exit 1; }
    mkfifo "$1/.keeper"
    WINEPREFIX=$1 setsid wine cmd.exe /q <>"$1/.keeper" >/dev/null 2>&1 9>&- &
    touch "$1/.ready"
  ) 9>"$1/.lock"
}

# Ends every process of the prefix and its server, then removes the prefix.
end_prefix() {  # <dir>
  WINEPREFIX=$1 wineserver -k 2>/dev/null || true
  rm -rf "$1"
}

prefix=
while [ $# -gt 0 ]; do
  case $1 in
    --display) export DISPLAY=$2; shift 2 ;;
    --prefix) prefix=$(realpath -m "$2"); shift 2 ;;
    --end) end_prefix "$(realpath -m "$2")"; exit 0 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] || { echo "usage: $0 [--display :N] [--prefix DIR] program.exe [argument...] | --end DIR" >&2; exit 2; }

if [ -n "$prefix" ]; then
  keep_prefix "$prefix"
else
  prefix=$(mktemp -d "${TMPDIR:-/tmp}/wine-run.XXXXXX")
  trap 'end_prefix "$prefix"' EXIT
  make_prefix "$prefix"
fi
# The program runs in the background so that a signal to this script ends it (and a private prefix) at
# once instead of after the program.
WINEPREFIX=$prefix wine "$@" &
program=$!
trap 'kill "$program" 2>/dev/null; exit 143' TERM INT HUP
status=0
wait "$program" || status=$?
exit "$status"
