#!/usr/bin/env bash
# Fails when a C++ file includes a file by a path that climbs out of a folder ("../board/board.h"):
# every include names its layer from the include root, where the build lets a layer see only itself
# and the layers below it.
set -euo pipefail
cd "$(dirname "$0")/.."

if git grep --untracked -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]*\.\./' -- '*.cpp' '*.h'; then
  echo "An include climbs out of its folder: name the header from its layer (layer/header.h)." >&2
  exit 1
fi
