#!/usr/bin/env bash
# Builds the Windows packages in build-windows and checks them: the ZIP's contents and notices (every notice
# that the code linked into the executable asks for, by the symbols of the unstripped executable), the
# executable's manifest, icon and version resource, the installer's version resource and licence page, the
# shipped executable (the same bytes in the ZIP and the installer, with the release's time), the source ZIP
# with the source packages that were built, the same bytes when made again, and its BUILD.txt followed in an
# empty folder outside the tree to the shipped executable's bytes, and the installer run silently under
# Wine in a private Xvfb: its files, Start-menu entries and uninstall entry, the installed board started and
# closed with status 0, and the quiet uninstall leaving nothing behind in the folders or the registry. The
# installer's test is built in the Linux build folder (build/ unless one is named). Prints how long the
# check took.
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
# Code with notices of its own beside its library's terms, found by a symbol of its own in the unstripped
# executable (Debian's copyright files of libsdl1.2 and freetype name the files): THIRD-PARTY.txt must
# then give the notice.
linked_notices=(
  "SDL_CreateYUV_SW:Copyright (c) 1995 The Regents of the University of California"  # SDL's SDL_yuv_sw.c
  "SDL_CreateYUV_SW:Copyright (c) 1995 Erik Corry"
  "SDL_CreateYUV_SW:Portions of this software Copyright (c) 1995 Brown University"
  "ft_hash_str_init:Copyright 2000 Computing Research Labs, New Mexico State University"  # FreeType's fthash.c
  "ft_hash_str_init:Copyright 2001-2015 Francesco Zappa Nardelli"
  "bdf_driver_class:Copyright 2000 Computing Research Labs, New Mexico State University"  # its BDF driver
  "bdf_driver_class:Francesco Zappa Nardelli"
  "pcf_driver_class:Copyright 1990, 1994, 1998 The Open Group"  # its PCF driver
  "pcf_driver_class:Francesco Zappa Nardelli"
  "inflate_fast:Copyright (C) 1995-20[0-9][0-9] Jean-loup Gailly and Mark Adler"  # its copy of zlib
  "__ieee754_pow:Sun Microsystems"  # SDL's own maths
  "dlg_output:nyorain"  # FreeType's debug log
)
symbols=$(x86_64-w64-mingw32-nm --defined-only build-windows/dispatch-board.exe | awk '{print $3}' | sort -u)
for entry in "${linked_notices[@]}"; do
  symbol=${entry%%:*}
  notice=${entry#*:}
  ! grep -qx -- "$symbol" <<<"$symbols" || grep -q -- "$notice" <<<"$third_party" ||
    fail "the executable holds $symbol, whose notice THIRD-PARTY.txt lacks: $notice"
done
# The program as a whole is under the GPL 2 only (its glyph data is), its own code under version 2 or later;
# FreeType's licence is named one way everywhere; the glyph data's origin as console-data's documentation
# gives it, not the holders of its packaging.
joined() { tr -d '\r' | tr -s ' \n' '  '; }
readme_licence=$(sed -n '/^## Licence/,/^## /p' README.md | joined)
freetype_statement="FreeType is used under the GNU GPL version 2, one of the two licences it offers"
for text in THIRD-PARTY.txt README.txt; do
  unzip -p "$zip" "$name/$text" | joined | grep -q "GPL 2 only" || fail "$text does not say the program is GPL 2 only"
done
grep -q "GPL 2 only" <<<"$readme_licence" || fail "README's Licence section does not say each binary is GPL 2 only"
joined <<<"$third_party" | grep -qF "$freetype_statement" || fail "THIRD-PARTY.txt lacks: $freetype_statement"
grep -qF "$freetype_statement" <<<"$readme_licence" || fail "README's Licence section lacks: $freetype_statement"
! grep -qi "FreeType Licen[cs]e)" <<<"$readme_licence" || fail "README's Licence section puts FreeType under the FTL"
joined <<<"$third_party" | grep -q "iso\* fonts, which are by Kosta Kostis" ||
  fail "THIRD-PARTY.txt does not name the iso* fonts' author as console-data's documentation does"
joined <<<"$third_party" | grep -q "read from a PC's video hardware, a dump of its ROM font" ||
  fail "THIRD-PARTY.txt does not say where default8x16 comes from"
! grep -q "Anvin" <<<"$third_party" || fail "THIRD-PARTY.txt names the Latin-1 fonts' author, whose fonts it holds none of"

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

# The executable's and the installer's version resources, their original file names and the licence of the
# whole. Their texts are UTF-16 on even offsets; iconv complains of the odd byte count and is right to skip it.
resource_strings() { { iconv -f UTF-16LE -t UTF-8 -c "$1" 2>/dev/null || true; } | tr -c '[:print:]' '\n'; }
installer_strings=$(resource_strings "$installer")
executable_strings=$(resource_strings "$executable")
grep -qx "$version" <<<"$installer_strings" || fail "the installer has no version resource"
grep -qx "Dispatch board installer" <<<"$installer_strings" || fail "the installer's version resource lacks its name"
grep -qx "$name.exe" <<<"$installer_strings" || fail "the installer's version resource lacks its OriginalFilename"
grep -qx "dispatch-board.exe" <<<"$executable_strings" || fail "the executable's version resource lacks its OriginalFilename"
for resource in installer executable; do
  strings_var=${resource}_strings
  grep -q "GPL 2 only" <<<"${!strings_var}" || fail "the $resource's LegalCopyright does not say GPL 2 only"
done
script=build-windows/_CPack_Packages/win64/NSIS/project.nsi
grep -q '^ *!insertmacro MUI_PAGE_LICENSE ".*COPYING.txt"' "$script" || fail "the installer shows no licence page"
# Windows shows the uninstall entry's Contact as support information: a placeholder address has no place
# there (the installer's test checks what the entry holds).
cpack_value() { sed -n "s/^set($1 \"\(.*\)\")\$/\1/p" build-windows/CPackConfig.cmake; }
contact=$(cpack_value CPACK_NSIS_CONTACT)
homepage=$(cpack_value CPACK_NSIS_URL_INFO_ABOUT)
! grep -Eqi '@([^>]*\.)?(invalid|example|test|localhost)>|@example\.(com|net|org)>' <<<"$contact" ||
  fail "the installer names a placeholder contact: $contact"

# The shipped executable, the ZIP's (the installer's test compares the installed one with it): the release's
# time in its header, so that packages made on another day hold the same bytes.
shipped=$(mktemp -d)
trap 'rm -rf "$shipped"' EXIT
unzip -q "$zip" "$name/dispatch-board.exe" -d "$shipped"
shipped_executable=$shipped/$name/dispatch-board.exe
release_time=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
pe_header=$(od -An -tu4 -j60 -N4 "$shipped_executable" | xargs)
header_time=$(od -An -tu4 -j$((pe_header + 8)) -N4 "$shipped_executable" | xargs)
[ "$header_time" = "$release_time" ] ||
  fail "the shipped executable's header holds the time $header_time, not the release's $release_time"

# The corresponding source: the project's tree, the console fonts, and the Debian source packages that were
# built, with the note of how; the same bytes when made again.
cmake --build build-windows --target windows-source-zip >/dev/null
source_zip=build-windows/$name-source.zip
[ -f "$source_zip" ] || fail "no source ZIP at $source_zip"
cp "$source_zip" "$shipped/first-source.zip"
cmake --build build-windows --target windows-source-zip >/dev/null
cmp -s "$source_zip" "$shipped/first-source.zip" || fail "the source ZIP made twice from the same files differs"
entries=$(unzip -Z1 "$source_zip")
for file in BUILD.txt dispatch-board-$version/CMakeLists.txt dispatch-board-$version/COPYING \
  dispatch-board-$version/scripts/windows-deps.sh console-data/default8x16.psf.gz console-data/copyright \
  debian-sources/BUILD.txt; do
  grep -qx "$name-source/$file" <<<"$entries" || fail "the source ZIP lacks $file"
done
for package in libsdl1.2 freetype; do
  built=$(sed -n "s/^$package //p" build-windows/deps/versions.stamp)
  grep -qx "$name-source/debian-sources/${package}_${built#*:}.dsc" <<<"$entries" ||
    fail "the source ZIP lacks the source package $package $built that was built"
done
note=$(unzip -p "$source_zip" "$name-source/debian-sources/BUILD.txt")
for step in "in libsdl1.2-[^:]*: patch -R -s -p1 -i debian/patches/dont_propagate_lpthread.diff" \
  "in libsdl1.2-[^:]*: ./configure --host=x86_64-w64-mingw32 " "in freetype-build: sed -i .*bdf.*pcf.* modules.cfg" \
  "in freetype-build: ../freetype-[^/]*/configure --host=x86_64-w64-mingw32 "; do
  grep -q -- "^  $step" <<<"$note" || fail "debian-sources/BUILD.txt lacks the step $step"
done

# BUILD.txt followed alone: its commands, run in an empty folder outside the tree that holds only the source
# ZIP, with nothing of this environment but the path and the jobs, build the shipped executable's bytes.
rebuild=$(mktemp -d)
trap 'rm -rf "$shipped" "$rebuild"' EXIT
cp "$source_zip" "$rebuild"/
unzip -p "$source_zip" "$name-source/BUILD.txt" | sed -n 's/^    \$ //p' >"$shipped/steps.sh"
[ -s "$shipped/steps.sh" ] || fail "the source ZIP's BUILD.txt has no commands"
echo "Building the executable again from the source ZIP alone, as its BUILD.txt says"
(cd "$rebuild" && env -i HOME="$HOME" PATH="$PATH" ${JOBS:+JOBS="$JOBS"} bash -euo pipefail "$shipped/steps.sh") \
  >"$shipped/rebuild.log" 2>&1 || { tail -n 30 "$shipped/rebuild.log"; fail "BUILD.txt's commands failed"; }
cmp "$shipped_executable" "$rebuild/$name-source/out/dispatch-board.exe" ||
  fail "the executable built as BUILD.txt says differs from the shipped one"

scripts/setup.sh
[ -f "$linux_build/CMakeCache.txt" ] || cmake -S . -B "$linux_build"
cmake --build "$linux_build" -j"${JOBS:-$(nproc)}" --target windows_installer_e2e
log=$shipped/installer.log
DISPATCH_WINDOWS_INSTALLER=$PWD/$installer DISPATCH_WINDOWS_SHIPPED_EXECUTABLE=$shipped_executable \
  DISPATCH_WINDOWS_CONTACT=$contact DISPATCH_WINDOWS_HOMEPAGE=$homepage \
  "$linux_build/tests/e2e/packages/windows_installer_e2e" 2>&1 | tee "$log" || fail "the installer failed its test under Wine"
! grep -q '^\[  SKIPPED \]' "$log" || fail "the installer's test skipped"

echo "Windows package check passed in $((SECONDS - started)) s: $zip, $installer"
