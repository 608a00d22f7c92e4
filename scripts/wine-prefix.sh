#!/usr/bin/env bash
# Makes a Wine prefix in DIR as the board's runs under Wine need it: in Wine's environment
# (scripts/wine-environment.sh), without a window manager (Wine draws the window frames itself), and
# without Wine's crash dialog. The one recipe for scripts/wine-run.sh and the test harness's template prefix
# (tests/harness/wine_prefix.cpp); TMPDIR and DISPLAY come from the caller's environment.
#   scripts/wine-prefix.sh DIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 DIR" >&2; exit 2; }

export WINEPREFIX=$1
. "$(dirname "$0")/wine-environment.sh"

wineboot -i
# Without a window manager Wine would wait for one on every window it destroys; with Managed=N it draws
# the window frames itself.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null
# A crash ends the process instead of opening Wine's crash dialog.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
