#!/usr/bin/env bash
# Builds the Windows packages in build-windows and checks them: the ZIP's contents, and the installer run
# silently under Wine in a private Xvfb, its files, Start-menu entries and uninstall entry, the installed
# board started and closed with status 0, and the uninstaller leaving nothing behind. The installer's test
# is built in the Linux build folder (build/ unless one is named). Prints how long the check took.
#   scripts/windows-package-check.sh [linux-build-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS

linux_build=${1:-build}

fail() {
  echo "windows package check: $*" >&2
  exit 1
}

scripts/windows-build.sh
(cd build-windows && cpack)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
name=dispatch-board-$version-win64
zip=build-windows/$name.zip
installer=build-windows/$name.exe
[ -f "$zip" ] || fail "no ZIP at $zip"
[ -f "$installer" ] || fail "no installer at $installer"

# The ZIP unpacks into one folder with the program and the README, which Notepad shows with its line breaks.
entries=$(unzip -Z1 "$zip" | sort)
[ "$entries" = "$name/README.txt
$name/dispatch-board.exe" ] || fail "the ZIP holds other files than the program and its README:
$entries"
readme=$(unzip -p "$zip" "$name/README.txt")
[ "$(head -n 1 <<<"$readme")" = $'Dispatch board '"$version"$' for 64-bit Windows\r' ] ||
  fail "the README does not name the program and its version"
! grep -qv $'\r$' <<<"$readme" || fail "the README has lines that do not end in CR LF"

scripts/setup.sh
[ -f "$linux_build/CMakeCache.txt" ] || cmake -S . -B "$linux_build"
cmake --build "$linux_build" -j"$(nproc)" --target windows_installer_e2e
log=$(mktemp)
trap 'rm -f "$log"' EXIT
DISPATCH_WINDOWS_INSTALLER=$PWD/$installer "$linux_build/tests/e2e/board/windows_installer_e2e" 2>&1 | tee "$log" ||
  fail "the installer failed its test under Wine"
! grep -q '^\[  SKIPPED \]' "$log" || fail "the installer's test skipped"

echo "Windows package check passed in $((SECONDS - started)) s: $zip, $installer"
