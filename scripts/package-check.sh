#!/usr/bin/env bash
# Builds the Debian package in a build folder (build/ unless one is named), unpacks it into a temporary
# folder and checks what it installs: its Depends, its files, the desktop entry and the manual page, and the
# installed program, started in Xvfb and closed.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
package_folder="$build/package"
required_depends=(libsdl1.2debian libsdl-ttf2.0-0 libx11-6)
expected_files="./usr/bin/dispatch-board
./usr/share/applications/dispatch-board.desktop
./usr/share/doc/dispatch-board/copyright
./usr/share/icons/hicolor/32x32/apps/dispatch-board.png
./usr/share/icons/hicolor/scalable/apps/dispatch-board.svg
./usr/share/man/man1/dispatch-board.1.gz"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

fail() {
  echo "package check: $*" >&2
  exit 1
}

scripts/setup.sh
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build"
cmake --build "$build" -j"${JOBS:-$(nproc)}"

rm -rf "$package_folder"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$package_folder"
shopt -s nullglob
packages=("$package_folder"/dispatch-board_*.deb)
shopt -u nullglob
[ ${#packages[@]} -eq 1 ] || fail "expected one package in $package_folder, found ${#packages[@]}"
deb=${packages[0]}

[ "$(dpkg-deb -f "$deb" Package)" = dispatch-board ] || fail "the package is not named dispatch-board"
[ "$(dpkg-deb -f "$deb" Section)" = utils ] || fail "the package is not in section utils"
# Each entry of Depends is a package name, perhaps with a version after a blank.
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for name in "${required_depends[@]}"; do
  grep -qx -- "$name" <<<"$depends" || fail "Depends lacks $name: $(dpkg-deb -f "$deb" Depends)"
done

dpkg -x "$deb" "$root"
files=$(cd "$root" && find . -type f | sort)
[ "$files" = "$expected_files" ] || fail "the package holds other files than expected:
$files"

# The copyright file in Debian's machine-readable format: the project under the GPL version 2 or later,
# the glyph data under version 2, and a paragraph with the terms of each licence it names.
copyright="$root/usr/share/doc/dispatch-board/copyright"
[ "$(head -n 1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "the copyright file is not in the machine-readable format"
grep -qx "Upstream-Contact: $(dpkg-deb -f "$deb" Maintainer)" "$copyright" ||
  fail "the copyright file does not name the package's maintainer as its contact"
licence_of() {  # <Files pattern>: the licence of that paragraph
  awk -v files="Files: $1" '$0 == files {found = 1} found && /^License: / {print $2; exit}' "$copyright"
}
[ "$(licence_of '*')" = GPL-2+ ] || fail "the copyright file does not put the project under GPL-2+"
[ "$(licence_of screen/builtin_glyphs.cpp)" = GPL-2 ] || fail "the copyright file does not name the glyph data's GPL-2"
for licence in GPL-2+ GPL-2; do
  awk -v licence="License: $licence" 'previous == "" && $0 == licence {getline text; found = text ~ /^ /}
    {previous = $0} END {exit !found}' "$copyright" || fail "the copyright file has no terms for $licence"
done

# desktop-file-validate exits 0 on warnings, so any word from it fails the check.
validation=$(desktop-file-validate "$root/usr/share/applications/dispatch-board.desktop" 2>&1) || true
[ -z "$validation" ] || fail "the desktop entry does not validate: $validation"
manual_warnings=$(zcat "$root/usr/share/man/man1/dispatch-board.1.gz" | groff -man -ww -z -t 2>&1) || true
[ -z "$manual_warnings" ] || fail "the manual page has faults: $manual_warnings"

e2e_output="$root/e2e.log"
DISPATCH_INSTALLED_BINARY="$root/usr/bin/dispatch-board" "$build/tests/e2e/packages/installed_program_e2e" 2>&1 |
  tee "$e2e_output" || fail "the installed program failed its end-to-end test"
! grep -q '^\[  SKIPPED \]' "$e2e_output" || fail "the end-to-end test of the installed program skipped"

echo "Package check passed: $deb"
