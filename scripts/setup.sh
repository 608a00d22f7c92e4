#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the board needs; does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl1.2-dev libsdl-ttf2.0-dev libx11-dev libxkbcommon-dev libasound2-dev
  libsdl1.2-compat
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  console-data
  xvfb xdotool x11-utils libxdamage-dev openbox xserver-xorg-core xserver-xorg-video-dummy
  xkb-data x11-xkb-utils
  zlib1g-dev libpng-dev dpkg-dev desktop-file-utils groff-base libgdk-pixbuf2.0-bin librsvg2-common lintian
)

"$(dirname "$0")/install-packages.sh" "${packages[@]}"
