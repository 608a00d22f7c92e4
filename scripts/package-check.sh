#!/usr/bin/env bash
# Builds the Debian package in a build folder (build/ unless one is named), checks it with lintian (no error
# or warning, and none of the hardening tags, which Debian 12's lintian only reports as information), unpacks
# it into a temporary folder and checks what it installs: its Depends, its files, the copyright file and the
# changelog, the desktop entry and the manual page (its dialog keys tried on the real box), and the installed
# program, started in Xvfb and closed. Also checks that the publish preset refuses a placeholder contact.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
package_folder="$build/package"
required_depends=(libsdl1.2debian libsdl-ttf2.0-0 libx11-6 libxkbcommon0)
expected_files="./usr/bin/dispatch-board
./usr/share/applications/dispatch-board.desktop
./usr/share/doc/dispatch-board/changelog.gz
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

# lintian as a Debian maintainer runs it. The hardening tags are only information in Debian 12's lintian,
# so they are named; so is the section a plain strip leaves, the compiler's notes.
lintian_tags=$(lintian --display-info --fail-on error,warning "$deb" 2>/dev/null) ||
  fail "lintian finds errors or warnings:"$'\n'"$lintian_tags"
for tag in hardening-no-bindnow hardening-no-fortify-functions hardening-no-pie hardening-no-relro \
  binary-has-unneeded-section; do
  ! grep -q " $tag " <<<"$lintian_tags" || fail "lintian: $(grep " $tag " <<<"$lintian_tags")"
done

dpkg -x "$deb" "$root"
files=$(cd "$root" && find . -type f | sort)
[ "$files" = "$expected_files" ] || fail "the package holds other files than expected:
$files"

# The changelog, made from the release notes, ends with this version.
changelog_version=$(dpkg-parsechangelog -l "$root/usr/share/doc/dispatch-board/changelog.gz" -S Version)
[ "$changelog_version" = "$(dpkg-deb -f "$deb" Version)" ] ||
  fail "the changelog's newest entry is $changelog_version, not the package's version"

# The copyright file in Debian's machine-readable format: the project under the GPL version 2 or later, the
# glyph data under version 2 only, from console-data's fonts by the build step that makes them, with their
# origin as console-data's documentation gives it, and a paragraph with the terms of each licence it names.
# The contact and the maintainer are the configured ones, two settings for two roles.
copyright="$root/usr/share/doc/dispatch-board/copyright"
[ "$(head -n 1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "the copyright file is not in the machine-readable format"
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
contact=$(cache_value DISPATCH_CONTACT)
maintainer=$(cache_value DISPATCH_MAINTAINER)
grep -qxF "Upstream-Contact: $contact" "$copyright" || fail "the copyright file does not name the contact $contact"
[ "$(dpkg-deb -f "$deb" Maintainer)" = "${maintainer:-$contact}" ] ||
  fail "the package's maintainer is not the configured one: $(dpkg-deb -f "$deb" Maintainer)"
licence_of() {  # <first line of a Files field>: the licence of that paragraph
  awk -v files="Files: $1" '$0 == files {found = 1} found && /^License: / {print $2; exit}' "$copyright"
}
[ "$(licence_of '*')" = GPL-2+ ] || fail "the copyright file does not put the project under GPL-2+"
[ "$(licence_of /usr/share/consolefonts/default8x16.psf.gz)" = GPL-2 ] ||
  fail "the copyright file does not put console-data's fonts under GPL-2"
joined_copyright=$(tr -s ' \n' '  ' <"$copyright")
for words in "is under the GPL 2 only" "screen/glyph_set_generator.cpp" "Debian's console-data source package" \
  "iso\* fonts, which are by Kosta Kostis" "read from a PC's video hardware, a dump of its ROM font"; do
  grep -q -- "$words" <<<"$joined_copyright" || fail "the copyright file lacks \"$words\""
done
! grep -q "builtin_glyphs\|Anvin" "$copyright" ||
  fail "the copyright file names a generated file or the author of fonts the package holds none of"
for licence in GPL-2+ GPL-2; do
  awk -v licence="License: $licence" 'previous == "" && $0 == licence {getline text; found = text ~ /^ /}
    {previous = $0} END {exit !found}' "$copyright" || fail "the copyright file has no terms for $licence"
done

# desktop-file-validate exits 0 on warnings, so any word from it fails the check.
validation=$(desktop-file-validate "$root/usr/share/applications/dispatch-board.desktop" 2>&1) || true
[ -z "$validation" ] || fail "the desktop entry does not validate: $validation"
manual_page="$root/manual-page.1"
zcat "$root/usr/share/man/man1/dispatch-board.1.gz" >"$manual_page"
manual_warnings=$(groff -man -ww -z -t "$manual_page" 2>&1) || true
[ -z "$manual_warnings" ] || fail "the manual page has faults: $manual_warnings"
# What the manual page says of the error dialog's keys, tried on the box itself in Xvfb.
DISPATCH_MANUAL_PAGE=$manual_page "$build/tests/e2e/platform/message_box_e2e" --gtest_filter='QuestionBoxManualPage.*:ByKeyMouseAndClose/*' ||
  fail "the manual page's dialog keys are not the box's"

e2e_output="$root/e2e.log"
DISPATCH_INSTALLED_BINARY="$root/usr/bin/dispatch-board" "$build/tests/e2e/packages/installed_program_e2e" 2>&1 |
  tee "$e2e_output" || fail "the installed program failed its end-to-end test"
! grep -q '^\[  SKIPPED \]' "$e2e_output" || fail "the end-to-end test of the installed program skipped"

# Packages to publish name a real contact: the publish preset refuses the placeholder.
publish_log="$root/publish.log"
! cmake --preset publish -B "$root/publish" >"$publish_log" 2>&1 || fail "the publish preset takes the placeholder contact"
grep -q "Packages to publish need a real contact" "$publish_log" || fail "the publish preset failed otherwise:
$(cat "$publish_log")"

echo "Package check passed: $deb"
