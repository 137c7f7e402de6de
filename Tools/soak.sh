#!/usr/bin/env bash
# Plays the sanitizer build headless for MINUTES with random taps and console commands
# (Tools/soak.py), sampling its memory, and fails on any sanitizer report, any error, or memory
# that keeps growing. The same SEED sends the same commands; the run's script, memory samples
# and standard error are kept in build/asan/soak/.
#
#   Tools/soak.sh MINUTES [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:?usage: Tools/soak.sh MINUTES [SEED]}
seed=${2:-1}
Tools/deps.sh
launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD/..} CCACHE_DIR=${CCACHE_DIR:-$PWD/../.ccache}
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake --preset asan "${launcher[@]}" >/dev/null
cmake --build --preset asan --target guestlist -j "$(($(nproc) / 2 > 0 ? $(nproc) / 2 : 1))" >/dev/null
work=build/asan/soak/seed-$seed
rm -rf "$work"
exec python3 Tools/soak.py "$PWD/build/asan/App/guestlist" "$minutes" "$seed" "$PWD/$work"
