#!/usr/bin/env bash
# Installs the Debian packages that the Windows build and its tests under Wine need; does nothing when all
# are present.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake make pkg-config patch dpkg-dev g++-mingw-w64-x86-64 googletest  # cross build, sources of the dependencies
  nsis zip unzip                                                         # the installer, the source ZIP, the ZIP check
  wine wine64                                                            # running the executables
  build-essential libx11-dev xvfb xdotool x11-utils                      # the tests' own X server tools
)
exec scripts/install-packages.sh "${packages[@]}"
