#!/usr/bin/env bash
# Play that cannot be saved, as whole processes. In a data folder the player may read but not
# write, a purchase goes through in the game and its save fails: the player is told on screen,
# the log says it was not saved and never logs it as saved, play goes on, and the folder is
# untouched. A settings file the player may not read is left alone, and the player is told at
# once. Root writes anywhere, so as root the game runs as nobody.
# usage: unsaved_play_test.sh GAME CONTENT
set -euo pipefail
game=$1
content=$2
work=$(mktemp -d)
trap 'chmod -R u+rwX "$work" 2>/dev/null; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
chmod 0755 "$work"
data=$work/data
root=false
[ "$(id -u)" = 0 ] && root=true
if $root; then
    # Nobody may not reach a checkout under a private folder (a fresh clone in mktemp's 0700
    # folder): the game and its content go where nobody can read them.
    cp "$game" "$work/guestlist"
    cp -r "$content" "$work/content"
    chmod -R a+rX "$work/guestlist" "$work/content"
    game=$work/guestlist
    content=$work/content
fi
player() {
    if $root; then
        setpriv --reuid=65534 --regid=65534 --clear-groups "$game" "$@"
    else
        "$game" "$@"
    fi
}

mkdir "$data"
"$game" --headless --content "$content" --data-dir "$data" >/dev/null <<'EOF' || fail "the stored run was not made"
set Initer.SaveLoad.Progress.Tutor.IsPassed true
set Initer.SaveLoad.Progress.Session.Gold 100
call Initer.SaveLoad.SaveProgress
EOF
cp "$data/settings.json" "$work/stored.json"

# A folder the player may read but not write.
if $root; then
    chmod 0755 "$data"
    chmod 0644 "$data"/*
else
    chmod 0555 "$data"
fi
out=$(player --headless --content "$content" --data-dir "$data" <<'EOF'
load 1
tap /Canvas/Play
frames 2
expect /Canvas/Hud/Wallet:WalletMB.Value 100
expect /SaveNotice/View.activeInTree false
log
tap /Canvas/Shop/WindowItem/Next
tap /Canvas/Shop/WindowItem/Buy
frames 1
expect /Canvas/Hud/Wallet:WalletMB.Value 75
expect /SaveNotice/View.activeInTree true
log
tap /Canvas/Shop/NextDay
advance 5
expect /Controller:GamePlayController.IsPlay true
quit
EOF
) || fail "the game stopped: $out"
after=${out#*$'\nend\n'}
printf '%s\n' "$after" | grep -q '^log: progress: not saved: .*settings.json.tmp.*; play goes on and the next save tries again$' ||
    fail "no line says the purchase was not saved: $after"
if printf '%s\n' "$after" | grep -q '^log: {"Session"'; then
    fail "the unsaved progress was logged as saved: $after"
fi
cmp -s "$data/settings.json" "$work/stored.json" || fail "the read-only folder's settings changed"
chmod 0700 "$data"
chmod 0600 "$data"/*
# What was stored is what there is: the purchase was never saved, as the player was told.
printf 'load 1\ntap /Canvas/Play\nframes 2\nexpect /Canvas/Hud/Wallet:WalletMB.Value 100\n' |
    "$game" --headless --content "$content" --data-dir "$data" >/dev/null || fail "the stored run changed"

# A settings file the player may not read: left as it is, and the player told at the start.
if $root; then
    chown 65534:65534 "$data"
    chown 0:0 "$data/settings.json"
    chmod 0600 "$data/settings.json"
    rm -f "$data/guestlist.lock"
else
    chmod 0000 "$data/settings.json"
fi
out=$(player --headless --content "$content" --data-dir "$data" <<'EOF'
expect /SaveNotice/View.activeInTree true
load 1
tap /Canvas/Play
frames 2
expect /SaveNotice/View.activeInTree true
quit
EOF
) || fail "the game stopped over a settings file it may not read: $out"
chmod 0600 "$data/settings.json"
cmp -s "$data/settings.json" "$work/stored.json" || fail "the settings file it may not read was written"
echo "ok"
