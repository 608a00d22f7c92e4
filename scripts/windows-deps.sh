#!/usr/bin/env bash
# Cross-builds SDL 1.2, FreeType and GoogleTest for 64-bit Windows as static libraries into a prefix
# (default build-windows/deps), SDL and FreeType from Debian's source packages, GoogleTest from the sources
# the googletest package installs. The prefix is kept while the source versions and this recipe are the same.
# When apt has no source packages yet, it adds a deb-src entry made from the machine's own Debian sources to
# apt's configuration (/etc/apt/sources.list.d/debian-src.sources, or debian-src.list beside a sources.list)
# and updates apt's lists. The Debian source packages that were built stay in <prefix>/sources, with a note of
# how they were built, for the Windows source ZIP.
#   scripts/windows-deps.sh [prefix]
set -euo pipefail
script=$(realpath "$0")
cd "$(dirname "$script")/.."
root=$PWD
prefix=$(realpath -m "${1:-build-windows/deps}")
toolchain=$root/cmake/mingw-w64-x86_64.cmake
host=x86_64-w64-mingw32
jobs=${JOBS:-$(nproc)}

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

# The version apt-get source would fetch, read from the name of its .dsc file.
source_version() {  # <source package>
  apt-get source --print-uris "$1" | sed -n "s/.* $1_\(.*\)\.dsc .*/\1/p"
}

enable_source_packages
stamp_text="libsdl1.2 $(source_version libsdl1.2)
freetype $(source_version freetype)
googletest $(dpkg-query -W -f='${Version}' googletest)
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
echo "Fetching the SDL 1.2 and FreeType sources"
logged apt-get.log apt-get source libsdl1.2 freetype

echo "Building SDL 1.2"
(
  cd libsdl1.2-*/
  # Debian's patch keeps the static link flags out of sdl.pc, without which a static Windows link lacks
  # SDLmain's libraries and ends with "undefined reference to WinMain".
  patch -R -s -p1 <debian/patches/dont_propagate_lpthread.diff
  # The program opens stdout.txt and stderr.txt itself, by their wide names, so that a folder outside
  # the code page works: SDLmain must not redirect the standard streams first.
  logged ../sdl-configure.log ./configure --host=$host --prefix="$prefix" --disable-shared --enable-static \
    --disable-stdio-redirect CC=$host-gcc-posix
  logged ../sdl-make.log make -j"$jobs"
  logged ../sdl-install.log make install
)

echo "Building FreeType"
mkdir freetype-build
(
  cd freetype-build
  logged ../freetype-configure.log ../freetype-*/configure --host=$host --prefix="$prefix" --disable-shared \
    --enable-static --without-zlib --without-bzip2 --without-png --without-harfbuzz --without-brotli \
    CC=$host-gcc-posix
  logged ../freetype-make.log make -j"$jobs"
  logged ../freetype-install.log make install
)

echo "Building GoogleTest"
# Windows threads, not winpthreads, keep GoogleTest's own locking as on any Windows build.
logged gtest-configure.log cmake -S /usr/src/googletest -B gtest-build -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DDISPATCH_WINDOWS_DEPS="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=ON
logged gtest-build.log cmake --build gtest-build -j"$jobs"
logged gtest-install.log cmake --install gtest-build

echo "Keeping the built source packages"
sources=$prefix/sources
mkdir -p "$sources"
cp libsdl1.2_*.dsc libsdl1.2_*.tar.* freetype_*.dsc freetype_*.tar.* "$sources"/
# The configure lines as configure itself logged them, with this machine's folders left out.
configure_line() {  # <config.log>
  sed -n 's/^  \$ //p;T;q' "$1" | sed "s|$work/|../|g; s|$prefix|<prefix>|g"
}
cat >"$sources/BUILD.txt" <<EOF
The Windows executable links these Debian source packages, built as static libraries for
x86_64-w64-mingw32 with the POSIX-thread mingw-w64 compilers:

$(head -n 2 <<<"$stamp_text" | sed 's/^/  /')

Unpack each with "dpkg-source -x <name>.dsc", which applies Debian's patches.

SDL 1.2: Debian's patch dont_propagate_lpthread.diff is reversed before building
("patch -R -p1 <debian/patches/dont_propagate_lpthread.diff"): it keeps the static link flags out of
sdl.pc, without which a static Windows link lacks SDLmain's libraries. Configured in the unpacked folder:

  $(configure_line libsdl1.2-*/config.log)

FreeType: configured in the folder freetype-build beside the unpacked one:

  $(configure_line freetype-build/config.log)

Both were then built with "make" and installed with "make install".
EOF

cd "$root"
rm -rf "$work"
printf '%s\n' "$stamp_text" >"$stamp"
echo "Windows dependencies built in $prefix"
