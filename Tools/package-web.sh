#!/usr/bin/env bash
# Builds the web version (Tools/build-web.sh) and packs it into build/web/site/, the folder to put
# on any static host: hashed file names, .br and .gz copies, files.json (Tools/package-web.py).
# Tools/serve-web.py serves it as a host should; ./play.sh --web does both.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
Tools/build-web.sh
# Debian's python, with the brotli module Tools/deps.sh --web installs (build-web.sh runs it).
/usr/bin/python3 Tools/package-web.py --from build/web/App --to build/web/site
