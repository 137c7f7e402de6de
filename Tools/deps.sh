#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing need, skipping all of it
# when everything is already there. Quiet unless something goes wrong. With --web: what the web
# build needs instead.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config clang-format git
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    libvorbis-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth python3 openbox xdotool x11-utils imagemagick gettext
    clang libclang-rt-14-dev
    python3-fonttools python3-brotli
    dpkg-dev lintian help2man librsvg2-bin appstream fonts-dejavu-core
)
# The web build and its browser tests only: ./test.sh on a fresh machine goes without them
# unless the web build runs (Tools/web-deps.sh, Tools/test-web.sh, ./play.sh --web).
if [ "${1:-}" = "--web" ]; then
    packages=(emscripten chromium dpkg-dev python3 cmake ninja-build pkg-config python3-brotli python3-fonttools)
    # A node that comes with its own npm is kept; otherwise Debian's.
    command -v npm >/dev/null || packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq >/dev/null
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
