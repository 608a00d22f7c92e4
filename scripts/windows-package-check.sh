#!/usr/bin/env bash
# Builds the Windows packages in build-windows and checks them: the ZIP's contents and notices, the
# executable's manifest and icon, the installer's version resource and licence page, the source ZIP with
# the source packages that were built, and the installer run silently under Wine in a private Xvfb: its
# files, Start-menu entries and uninstall entry, the installed board started and closed with status 0,
# and the uninstaller leaving nothing behind in the folders or the registry. The installer's test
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

# The ZIP unpacks into one folder with the program, the README and the notices, which Notepad shows with
# their line breaks.
entries=$(unzip -Z1 "$zip" | sort)
[ "$entries" = "$name/COPYING.txt
$name/README.txt
$name/THIRD-PARTY.txt
$name/dispatch-board.exe" ] || fail "the ZIP holds other files than the program, its README and notices:
$entries"
for text in README.txt COPYING.txt THIRD-PARTY.txt; do
  ! unzip -p "$zip" "$name/$text" | grep -qv $'\r$' || fail "$text has lines that do not end in CR LF"
done
readme=$(unzip -p "$zip" "$name/README.txt")
[ "$(head -n 1 <<<"$readme")" = $'Dispatch board '"$version"$' for 64-bit Windows\r' ] ||
  fail "the README does not name the program and its version"
grep -q "aware of each monitor's DPI" <<<"$readme" || fail "the README does not say how the board meets a high-DPI screen"
unzip -p "$zip" "$name/COPYING.txt" | grep -q "GNU GENERAL PUBLIC LICENSE" || fail "COPYING.txt is not the GPL"
third_party=$(unzip -p "$zip" "$name/THIRD-PARTY.txt" | tr -d '\r')
for notice in "GNU Lesser General Public License, version 2.1" \
  "Portions of this software are copyright (c) 20[0-9][0-9] The FreeType Project" \
  "console-data" "Files: mingw-w64-libraries/winpthreads/\*" "GCC Runtime Library Exception" \
  "source package libsdl1.2 [0-9]" "source package freetype [0-9]" "Copyright (C) 1997-[0-9]* Sam Lantinga"; do
  grep -q -- "$notice" <<<"$third_party" || fail "THIRD-PARTY.txt lacks \"$notice\""
done

# The executable carries its manifest (Windows 7 to 11, the themed common controls, per-monitor DPI) and an
# icon of 16, 32, 48 and 256 pixels, which the build wrote from the window's.
executable=build-windows/dispatch-board.exe
for part in 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' '<dpiAware [^>]*>true/pm</dpiAware>' \
  '<dpiAwareness [^>]*>PerMonitorV2, PerMonitor</dpiAwareness>' '<requestedExecutionLevel level="asInvoker"'; do
  grep -aq -- "$part" "$executable" || fail "the executable's manifest lacks $part"
done
[ "$(grep -ao '<supportedOS Id="[^"]*"' "$executable" | sort -u | wc -l)" -eq 4 ] ||
  fail "the executable's manifest does not name Windows 7, 8, 8.1 and 10/11"
icon=build-windows/packaging/dispatch-board.ico
# The icon directory: type 1, four images, each entry's width byte (0 for 256) 16 bytes apart.
[ "$(od -An -tu2 -j2 -N4 "$icon" | xargs)" = "1 4" ] || fail "the icon does not hold four images"
[ "$(od -An -tu1 -j6 -N64 "$icon" | xargs | awk '{print $1, $17, $33, $49}')" = "16 32 48 0" ] ||
  fail "the icon's images are not of 16, 32, 48 and 256 pixels"

# The installer: a version resource of its own, and the licence page before the folder is chosen.
# Its texts are UTF-16 on even offsets; iconv complains of the odd byte count and is right to skip it.
installer_strings=$({ iconv -f UTF-16LE -t UTF-8 -c "$installer" 2>/dev/null || true; } | tr -c '[:print:]' '\n')
grep -qx "$version" <<<"$installer_strings" || fail "the installer has no version resource"
grep -qx "Dispatch board installer" <<<"$installer_strings" || fail "the installer's version resource lacks its name"
script=build-windows/_CPack_Packages/win64/NSIS/project.nsi
grep -q '^ *!insertmacro MUI_PAGE_LICENSE ".*COPYING.txt"' "$script" || fail "the installer shows no licence page"

# The corresponding source: the project's tree, and the Debian source packages that were built, whole
# (dpkg-source checks every file against its .dsc), with the note of how they were built.
cmake --build build-windows --target windows-source-zip >/dev/null
source_zip=build-windows/$name-source.zip
[ -f "$source_zip" ] || fail "no source ZIP at $source_zip"
source_root=$(mktemp -d)
trap 'rm -rf "$source_root"' EXIT
unzip -q "$source_zip" -d "$source_root"
sources=$source_root/$name-source
for file in dispatch-board-$version/CMakeLists.txt dispatch-board-$version/COPYING \
  dispatch-board-$version/scripts/windows-deps.sh console-data/default8x16.psf.gz console-data/copyright; do
  [ -f "$sources/$file" ] || fail "the source ZIP lacks $file"
done
for package in libsdl1.2 freetype; do
  built=$(sed -n "s/^$package //p" build-windows/deps/versions.stamp)
  dsc=$sources/debian-sources/${package}_${built#*:}.dsc
  [ -f "$dsc" ] || fail "the source ZIP lacks the source package $package $built that was built"
  (cd "$source_root" && dpkg-source -q -x "$dsc" "unpacked-$package" >/dev/null 2>&1) ||
    fail "the source package $package $built in the source ZIP does not unpack"
done
note=$sources/debian-sources/BUILD.txt
grep -q 'patch -R -p1 <debian/patches/dont_propagate_lpthread.diff' "$note" || fail "BUILD.txt lacks the reversed patch"
[ "$(grep -c '^  .*configure --host=x86_64-w64-mingw32 ' "$note")" -eq 2 ] || fail "BUILD.txt lacks the configure lines"

scripts/setup.sh
[ -f "$linux_build/CMakeCache.txt" ] || cmake -S . -B "$linux_build"
cmake --build "$linux_build" -j"${JOBS:-$(nproc)}" --target windows_installer_e2e
log=$(mktemp)
trap 'rm -rf "$source_root" "$log"' EXIT
DISPATCH_WINDOWS_INSTALLER=$PWD/$installer "$linux_build/tests/e2e/board/windows_installer_e2e" 2>&1 | tee "$log" ||
  fail "the installer failed its test under Wine"
! grep -q '^\[  SKIPPED \]' "$log" || fail "the installer's test skipped"

echo "Windows package check passed in $((SECONDS - started)) s: $zip, $installer"
