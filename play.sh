#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it. With a display it opens the
# game's window; without one (or with --headless) it plays a short demo headless and writes
# screenshots to ./screenshots/. Extra arguments go to the game (try --help). With --web [PORT]
# it builds and packs the browser version and serves it on http://127.0.0.1:PORT/ (8000 unless
# given) as a static host would: compressed, cached by content hash, no folder listing.
set -euo pipefail
cd "$(dirname "$0")"

# --web [PORT]: builds and packs the web version and serves it on this machine (Ctrl-C stops it).
if [ "${1:-}" = "--web" ]; then
    port=${2:-8000}
    Tools/package-web.sh
    echo "the game in a browser: http://127.0.0.1:$port/"
    exec Tools/serve-web.py --dir build/web/site --port "$port"
fi
Tools/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target guestlist
game=build/release/App/guestlist

headless=0
for a in "$@"; do [ "$a" = "--headless" ] && headless=1; done
if [ $headless -eq 0 ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$game" "$@"
fi

mkdir -p screenshots
demo_data=$(mktemp -d)
trap 'rm -rf "$demo_data"' EXIT
echo "no display: playing the headless demo (Tools/demo.txt)"
args=()
for a in "$@"; do [ "$a" != "--headless" ] && args+=("$a"); done
"$game" --headless --script Tools/demo.txt --data-dir "$demo_data" "${args[@]}"
echo "screenshots written:"
ls -1 screenshots/*.png
