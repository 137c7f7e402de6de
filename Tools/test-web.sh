#!/usr/bin/env bash
# The web build's tests in the system's Chromium: builds and packs the web version (reusing the
# library cache), renders the desktop's offscreen menu picture to compare with, and runs
# Tests/Web/run.mjs on the packed folder as Tools/serve-web.py serves it, with the console
# scenarios that suit a page. Ends on "N passed, N failed".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
Tools/package-web.sh

# The desktop's picture of the menu, from the headless console on a fresh data folder.
[ -f build/release/CMakeCache.txt ] || cmake --preset release >/dev/null
cmake --build --preset release --target guestlist >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf 'frames 30\nscreenshot %s/menu.png\n' "$tmp" |
    build/release/App/guestlist --headless --data-dir "$tmp/menu" >/dev/null
# The settings file the desktop stores after the headless demo's first night, which the page
# must store the same.
grep -v '^screenshot' Tools/demo.txt | build/release/App/guestlist --headless --data-dir "$tmp/demo" >/dev/null

cd Tests/Web
if [ ! -d node_modules/playwright-core ]; then
    # The browser is the system's: nothing else may be downloaded.
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null
fi
scenarios=()
for s in NightByTaps FiveNights Menu/Settings AdsInterstitialAndBanner AdsRewarded; do
    scenarios+=(--scenario "$root/Tests/Scenarios/Game/$s.txt")
done
node run.mjs --site "$root/build/web/site" --server "$root/Tools/serve-web.py" \
    --desktop-menu "$tmp/menu.png" --desktop-settings "$tmp/demo/settings.json" --demo "$root/Tools/demo.txt" "${scenarios[@]}"
