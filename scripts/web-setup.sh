#!/usr/bin/env bash
# Installs the Debian packages that the web build and its tests in a browser need; does nothing when all
# are present.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake make pkg-config emscripten nodejs node-acorn   # the compiler, and the node that runs its tools and the unit tests
  libsdl1.2-dev console-data googletest                 # SDL 1.2's headers, the glyph sets' fonts, the unit tests' sources
  build-essential                                       # the glyph generator, which runs on the build machine
  chromium python3                                      # the page in a real browser, and the server that serves it
  zip unzip                                             # the source ZIP, the web package check
)
exec scripts/install-packages.sh "${packages[@]}"
