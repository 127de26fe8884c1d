#!/usr/bin/env bash
# Builds the browser build into BUILD and puts the static site together in SITE:
#   tools/web/build.sh BUILD SITE [JOBS]
# FreeType and zlib for wasm are built once, into BUILD/libs, and kept there.
set -euo pipefail

build=$(realpath -m "${1:?usage: build.sh BUILD SITE [JOBS]}")
site=$(realpath -m "${2:?usage: build.sh BUILD SITE [JOBS]}")
jobs=${3:-$(nproc)}
source_dir=$(realpath "$(dirname "$0")/../..")

# Debian's emscripten finds its own JavaScript modules (acorn and the rest) here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
"$source_dir/tools/web/build-libs.sh" "$build/libs"
emcmake cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVANDOMAR_TESTS=OFF -DVANDOMAR_WEB_LIBS="$build/libs" -DVANDOMAR_WEB_SITE="$site" >/dev/null
cmake --build "$build" -j "$jobs"
