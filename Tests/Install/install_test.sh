#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the prefix elsewhere, and starts the
# installed game headless from an unrelated folder: it must play its own installed content.
# usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
for f in games/guestlist share/guestlist/Content/Scenes/0.json share/applications/guestlist.desktop \
    share/icons/hicolor/scalable/apps/guestlist.svg; do
    [ -e "$work/prefix/$f" ] || fail "$f is not installed"
done
grep -q '^Exec=guestlist$' "$work/prefix/share/applications/guestlist.desktop" || fail "the desktop entry runs something else"
mv "$work/prefix" "$work/moved"

script='frames 30
load 1
frames 5
expect /Canvas/Play.activeInTree true
scene'
# Started from a folder that holds a Content of its own, it still plays the installed one.
mkdir -p "$work/stray/Content/Scenes"
cd "$work/stray"
out=$(printf '%s\n' "$script" | "$work/moved/games/guestlist" --headless --data-dir "$work/data") ||
    fail "the installed game failed: $out"
[ "$(printf '%s\n' "$out" | grep -c '^ok$')" = 4 ] || fail "unexpected output: $out"
printf '%s\n' "$out" | grep -qx 1 || fail "scene 1 did not load: $out"

# It really reads the installed copy: without its first scene it stops with a content error.
rm "$work/moved/share/guestlist/Content/Scenes/0.json"
if printf 'frames 1\n' | "$work/moved/games/guestlist" --headless --data-dir "$work/data" >"$work/broken.txt" 2>&1; then
    fail "the game ran without its installed scene"
fi
grep -q "moved/share/guestlist/Content" "$work/broken.txt" || fail "the error does not name the installed content: $(cat "$work/broken.txt")"
echo "ok"
