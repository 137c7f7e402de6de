#!/usr/bin/env bash
# Builds the web version of the game into build/web/App/ (guestlist.html, .js, .wasm, .data),
# building the web libraries first if their cache is missing (Tools/web-deps.sh, once).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
deps=$(Tools/web-deps.sh | tail -1)
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# CMake keeps the libraries it found: a new library cache needs a fresh configure.
if [ -f build/web/CMakeCache.txt ] && ! grep -qx "GUESTLIST_WEB_DEPS:PATH=$deps" build/web/CMakeCache.txt; then
    rm -f build/web/CMakeCache.txt
fi
cmake --preset web -DGUESTLIST_WEB_DEPS="$deps" "${launcher[@]}" >/dev/null
cmake --build --preset web -j "${WEB_JOBS:-6}" --target guestlist
