#!/usr/bin/env bash
# Installs what is missing, builds the normal and the sanitizer builds, runs every test in both,
# then every fuzz target for 15 s, and the browser tests where the web libraries are built.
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
echo "== sanitizer tests"
ctest --preset asan -j "$jobs" --timeout 900
echo "== fuzzing"
Tools/fuzz.sh 15
# CI builds the web libraries and the web game beside everything above and names a file that
# says how that ended.
if [ -n "${GUESTLIST_WEB_DEPS_STATUS:-}" ]; then
    echo "== waiting for the web build"
    for _ in $(seq 720); do [ -f "$GUESTLIST_WEB_DEPS_STATUS" ] && break; sleep 5; done
    if [ "$(cat "$GUESTLIST_WEB_DEPS_STATUS" 2>/dev/null)" != 0 ]; then
        echo "the web build failed (build/web-deps.log):" >&2
        tail -n 30 build/web-deps.log >&2 || true
        exit 1
    fi
fi
# The browser tests, where the web libraries have been built once (Tools/web-deps.sh).
if [ -f build/web-deps/current/.done ]; then
    echo "== web tests"
    Tools/test-web.sh
fi
