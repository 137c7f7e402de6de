#!/usr/bin/env bash
# Makes the Debian package from a release build and checks it as a packager would: lintian
# finds no error, the control fields are filled in (dependencies from dpkg-shlibdeps), the
# binary is stripped and hardened, every file a desktop and a packager look for is in it, and
# the game unpacked from it plays from its own files, started from a folder with a stray
# Content. Lintian's whole answer is left in BUILD_DIR/lintian.txt.
# usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.txt" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.txt")"
deb=$(ls "$work"/out/guestlist_*.deb)

# Lintian: no error. The warnings kept are listed, with why, in docs/platform.md.
rc=0
lintian --allow-root --fail-on error --info "$deb" >"$build/lintian.txt" 2>&1 || rc=$?
cat "$build/lintian.txt"
[ "$rc" = 0 ] || fail "lintian reports errors (or did not run: exit $rc)"

field() { dpkg-deb -f "$deb" "$1"; }
depends=$(field Depends)
for lib in libc6 libstdc++6 libgcc-s1 libsdl2-2.0-0 libsdl2-mixer-2.0-0 fonts-dejavu-core; do
    tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep -qxF "$lib" || fail "Depends lacks $lib: $depends"
done
[[ "$depends" =~ "(>= " ]] || fail "Depends has no versions, so it was not made by dpkg-shlibdeps: $depends"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@]+@[^\>]+\>$ ]] || fail "maintainer: $(field Maintainer)"
[ "$(field Section)" = games ] || fail "section: $(field Section)"
description=$(field Description)
[[ "$(head -n 1 <<<"$description")" =~ ^(A|An|The)\  ]] && fail "the synopsis starts with an article"
[ "$(wc -l <<<"$description")" -ge 3 ] || fail "no extended description: $description"

dpkg-deb -c "$deb" >"$work/listing.txt"
awk '{print $6 ($7 == "->" ? " -> " $8 : "")}' "$work/listing.txt" >"$work/files.txt"
for f in ./usr/games/guestlist ./usr/share/guestlist/Content/Scenes/0.json ./usr/share/applications/guestlist.desktop \
    ./usr/share/metainfo/guestlist.metainfo.xml ./usr/share/icons/hicolor/scalable/apps/guestlist.svg \
    ./usr/share/icons/hicolor/48x48/apps/guestlist.png ./usr/share/icons/hicolor/256x256/apps/guestlist.png \
    ./usr/share/man/man6/guestlist.6.gz ./usr/share/doc/guestlist/copyright ./usr/share/doc/guestlist/changelog.gz \
    ./usr/share/doc/guestlist/console.md; do
    grep -qx -- "$f\( -> .*\)\?" "$work/files.txt" || fail "$f is not in the package"
done
# The fonts are the system's, reached through links; the package carries no copy of them.
grep -qx './usr/share/guestlist/Content/Fonts/DejaVuSans.ttf -> ../../../fonts/truetype/dejavu/DejaVuSans.ttf' \
    "$work/files.txt" || fail "the fonts are not links to the system's: $(grep Fonts "$work/files.txt")"
grep -v ' -> ' "$work/files.txt" | grep -q '\.ttf$' && fail "the package carries fonts of its own"

dpkg-deb -x "$deb" "$work/root"
game="$work/root/usr/games/guestlist"
# Read once each: grep -q stops reading early, which a pipe under pipefail takes for a failure.
readelf -SW "$game" >"$work/sections.txt"
readelf -dW "$game" >"$work/dynamic.txt"
readelf -lW "$game" >"$work/segments.txt"
readelf -hW "$game" >"$work/header.txt"
readelf --dyn-syms -W "$game" >"$work/symbols.txt"
grep -q '\.symtab' "$work/sections.txt" && fail "the binary is not stripped"
grep -q 'BIND_NOW\|FLAGS.*NOW' "$work/dynamic.txt" || fail "the binary is not linked with -z now"
grep -q GNU_RELRO "$work/segments.txt" || fail "the binary has no RELRO"
grep -q 'DYN' "$work/header.txt" || fail "the binary is not position-independent"
grep -q '__stack_chk_fail' "$work/symbols.txt" || fail "the binary has no stack protector"
grep -q '__[a-z]*_chk@' "$work/symbols.txt" || fail "the binary is not fortified"
# Control-flow marking needs every object linked to carry it, crt files included: Debian's own
# binaries go without it too, so that one check is left out.
if command -v hardening-check >/dev/null; then
    hardening-check --nocfprotection "$game" >"$work/hardening.txt" || fail "hardening-check: $(cat "$work/hardening.txt")"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$work/root/usr/share/metainfo/guestlist.metainfo.xml" >"$work/as.txt" 2>&1 || true
    grep -q '^E:' "$work/as.txt" && fail "the AppStream data: $(cat "$work/as.txt")"
fi
zcat "$work/root/usr/share/man/man6/guestlist.6.gz" >"$work/guestlist.6"
grep -qF -- '\-\-frames' "$work/guestlist.6" || fail "the manual page lacks the options"

# Unpacked, the game plays from its own files: the fonts' links lead to the system's copy as
# they do once installed, and a stray Content in the current folder is not read (the game
# reaches its menu, scene 1).
ln -s /usr/share/fonts "$work/root/usr/share/fonts"
mkdir -p "$work/stray/Content/Scenes"
cd "$work/stray"
out=$("$game" --headless --frames 120 --data-dir "$work/data" </dev/null) || fail "the unpacked game failed: $out"
[ "$out" = "ran 120 frames; scene 1 is loaded" ] || fail "unexpected output: $out"
script='load 1
frames 5
expect /Canvas/Play.activeInTree true
screenshot shot.png'
out=$(printf '%s\n' "$script" | "$game" --headless --data-dir "$work/data") || fail "the unpacked game failed: $out"
[ "$(printf '%s\n' "$out" | grep -c '^ok$')" = 4 ] || fail "unexpected output: $out"
[ -s shot.png ] || fail "no screenshot"
echo "ok"
