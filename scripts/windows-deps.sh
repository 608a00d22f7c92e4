#!/usr/bin/env bash
# Cross-builds SDL 1.2, FreeType and GoogleTest for 64-bit Windows as static libraries into a prefix
# (default build-windows/deps), SDL and FreeType from Debian's source packages, GoogleTest from the sources
# the googletest package installs. The prefix is kept while the source versions and this recipe are the same.
# When apt has no source packages yet, it adds a deb-src entry made from the machine's own Debian sources to
# apt's configuration (/etc/apt/sources.list.d/debian-src.sources, or debian-src.list beside a sources.list)
# and updates apt's lists. With --sources the source packages are taken from that folder instead (the Windows
# source ZIP's debian-sources), and apt is not asked; --no-googletest leaves GoogleTest out (the executable
# does not need it, only its unit tests do). The Debian source packages that were built stay in
# <prefix>/sources, with BUILD.txt, the commands that built them, for the Windows source ZIP.
#   scripts/windows-deps.sh [--sources folder] [--no-googletest] [prefix]
set -euo pipefail
script=$(realpath "$0")
given_sources=
with_googletest=yes
while [ $# -gt 0 ]; do
  case $1 in
    --sources) given_sources=$(realpath "$2"); shift 2 ;;
    --no-googletest) with_googletest=no; shift ;;
    *) break ;;
  esac
done
cd "$(dirname "$script")/.."
root=$PWD
prefix=$(realpath -m "${1:-build-windows/deps}")
toolchain=$root/cmake/mingw-w64-x86_64.cmake
host=x86_64-w64-mingw32
jobs=${JOBS:-$(nproc)}
# make takes its jobs from here, so that the commands noted for BUILD.txt are the same on every machine.
export MAKEFLAGS=-j$jobs

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# Runs a command with its output in a log, shown only when the command fails.
logged() {  # <log> <command>...
  local log=$1
  shift
  "$@" >"$log" 2>&1 || { tail -n 40 "$log"; echo "failed: $* (log: $log)" >&2; return 1; }
}

# Source packages come from the same archive and suites as the machine's binary packages.
enable_source_packages() {
  apt-cache showsrc libsdl1.2 2>/dev/null | grep -q '^Package:' && return 0
  local lists=/etc/apt/sources.list.d
  if [ -f "$lists/debian.sources" ]; then
    sed 's/^Types: deb$/Types: deb-src/' "$lists/debian.sources" | "${as_root[@]}" tee "$lists/debian-src.sources" >/dev/null
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | "${as_root[@]}" tee "$lists/debian-src.list" >/dev/null
  fi
  "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q
}

# The version of a source package, read from the name of its .dsc file: the one apt-get source would fetch,
# or the one in the given folder.
source_version() {  # <source package>
  if [ -n "$given_sources" ]; then
    local dsc
    dsc=$(basename "$(ls "$given_sources/$1"_*.dsc)" .dsc)
    echo "${dsc#"$1"_}"
  else
    apt-get source --print-uris "$1" | sed -n "s/.* $1_\(.*\)\.dsc .*/\1/p"
  fi
}

[ -n "$given_sources" ] || enable_source_packages
googletest_version=none
[ "$with_googletest" = no ] || googletest_version=$(dpkg-query -W -f='${Version}' googletest)
stamp_text="libsdl1.2 $(source_version libsdl1.2)
freetype $(source_version freetype)
googletest $googletest_version
compiler $(dpkg-query -W -f='${Version}' gcc-mingw-w64-x86-64-posix)
prefix $prefix
recipe $(cat "$script" "$toolchain" | sha256sum | cut -d' ' -f1)"
stamp=$prefix/versions.stamp
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$stamp_text" ]; then
  echo "Windows dependencies up to date in $prefix"
  exit 0
fi

rm -rf "$prefix"
work=$prefix.build
rm -rf "$work"
mkdir -p "$work" "$prefix"
cd "$work"

# Each build command, as it is typed in its folder of the work folder, for BUILD.txt; the work folder and
# the prefix by name, since they lie elsewhere on every machine.
steps=
run_step() {  # <folder in the work folder> <log> <command>...
  local folder=$1 log=$2
  shift 2
  local typed
  typed=$(printf '%q ' "$@")
  typed=${typed% }
  typed=${typed//"$work"/<work>}
  steps+="  in $folder: ${typed//"$prefix"/<prefix>}"$'\n'
  (cd "$work/$folder" && logged "$work/$log" "$@")
}

# The source packages whole, each .dsc with the files it lists (the upstream tarballs' signatures among them).
source_files() {  # <.dsc>
  echo "$1"
  awk '/^Files:/ {files = 1; next} /^[^ ]/ {files = 0} files && NF == 3 {print $3}' "$1" | sed "s|^|$(dirname "$1")/|"
}
if [ -n "$given_sources" ]; then
  for package in libsdl1.2 freetype; do cp $(source_files "$(ls "$given_sources/$package"_*.dsc)") .; done
else
  echo "Fetching the SDL 1.2 and FreeType sources"
  logged apt-get.log apt-get source --download-only libsdl1.2 freetype
fi
for package in libsdl1.2 freetype; do
  run_step . "$package-unpack.log" dpkg-source -x "$(ls "$package"_*.dsc)"
done
sdl=$(basename "$(ls -d libsdl1.2-*/)")
freetype=$(basename "$(ls -d freetype-*/)")
# Debug information names the work folder's files from the work folder, wherever it lies.
cflags="-g -O2 -ffile-prefix-map=$work=."

echo "Building SDL 1.2"
# Debian's patch keeps the static link flags out of sdl.pc, without which a static Windows link lacks
# SDLmain's libraries and ends with "undefined reference to WinMain".
run_step "$sdl" sdl-patch.log patch -R -s -p1 -i debian/patches/dont_propagate_lpthread.diff
# The program opens stdout.txt and stderr.txt itself, by their wide names, so that a folder outside
# the code page works: SDLmain must not redirect the standard streams first.
run_step "$sdl" sdl-configure.log ./configure --host=$host --prefix="$prefix" --disable-shared --enable-static \
  --disable-stdio-redirect CC=$host-gcc-posix CFLAGS="$cflags"
run_step "$sdl" sdl-make.log make
run_step "$sdl" sdl-install.log make install

echo "Building FreeType"
mkdir freetype-build
# The font library draws TrueType fonts: the X11 bitmap font drivers (BDF, PCF) are left out. A module list
# in the build folder takes the place of FreeType's own.
run_step freetype-build freetype-modules.log cp "../$freetype/modules.cfg" .
run_step freetype-build freetype-modules.log sed -i '/^FONT_MODULES += \(bdf\|pcf\)$/d' modules.cfg
run_step freetype-build freetype-configure.log "../$freetype/configure" --host=$host --prefix="$prefix" \
  --disable-shared --enable-static --without-zlib --without-bzip2 --without-png --without-harfbuzz \
  --without-brotli CC=$host-gcc-posix CFLAGS="$cflags"
run_step freetype-build freetype-make.log make
run_step freetype-build freetype-install.log make install

if [ "$with_googletest" = yes ]; then
  echo "Building GoogleTest"
  # Windows threads, not winpthreads, keep GoogleTest's own locking as on any Windows build.
  logged gtest-configure.log cmake -S /usr/src/googletest -B gtest-build -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DDISPATCH_WINDOWS_DEPS="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=ON
  logged gtest-build.log cmake --build gtest-build -j"$jobs"
  logged gtest-install.log cmake --install gtest-build
fi

echo "Keeping the built source packages"
sources=$prefix/sources
mkdir -p "$sources"
for package in libsdl1.2 freetype; do cp $(source_files "$(ls "$package"_*.dsc)") "$sources"/; done
cat >"$sources/BUILD.txt" <<EOF
How the Windows executable's SDL 1.2 and FreeType were built: these Debian source packages, as static
libraries for x86_64-w64-mingw32 with the POSIX-thread mingw-w64 compilers,

$(head -n 2 <<<"$stamp_text" | sed 's/^/  /')

by scripts/windows-deps.sh of the board's source, which ran these commands (<work> is an empty work
folder, <prefix> the folder the libraries are installed in):

$steps
The SDL 1.2 patch that is reversed, dont_propagate_lpthread.diff, keeps the static link flags out of
sdl.pc, without which a static Windows link lacks SDLmain's libraries. FreeType's module list is its own
without the BDF and PCF drivers.
EOF

cd "$root"
rm -rf "$work"
printf '%s\n' "$stamp_text" >"$stamp"
echo "Windows dependencies built in $prefix"
