#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it. Extra arguments go to the
# game (try --help).
set -euo pipefail
cd "$(dirname "$0")"
Tools/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target guestlist
exec build/release/App/guestlist --headless "$@"
