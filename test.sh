#!/usr/bin/env bash
# Installs what is missing, builds the normal and the sanitizer builds, runs every test in both,
# then every fuzz target for 15 s. The last line is the fuzzing summary.
set -euo pipefail
cd "$(dirname "$0")"
Tools/deps.sh
Tools/check-format.sh

jobs=$(nproc)
for preset in release asan; do
    echo "== $preset build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
done
echo "== release tests"
ctest --preset release -j "$jobs" --timeout 600
echo "== balance guard"
# A few whole runs: fails if perfect play ever loses or careless play ever wins.
Tools/guestlist-autoplay --strategy perfect,careless --runs 6 --jobs 2 --guard \
    --game build/release/App/guestlist --out build/release/autoplay-guard >/dev/null
# The browser tests, where the web libraries have been built once (Tools/web-deps.sh).
if [ -f build/web-deps/current/.done ]; then
    echo "== web tests"
    Tools/test-web.sh
fi
echo "== sanitizer tests"
ctest --preset asan -j "$jobs" --timeout 900
echo "== fuzzing"
Tools/fuzz.sh 15
