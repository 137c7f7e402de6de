#!/usr/bin/env bash
# Two games on one data folder: while the first runs (headless, waiting for commands), a second
# start on the same folder, headless or not, prints one line and exits 1 without touching the
# folder; one on a folder of its own runs. Once the first has ended, the folder is free again.
# usage: one_game_per_folder_test.sh GAME CONTENT
set -euo pipefail
game=$1
content=$2
work=$(mktemp -d)
first=
cleanup() {
    exec 3>&- 2>/dev/null || true
    [ -n "$first" ] && kill "$first" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

mkdir "$work/data"
printf 'call Initer.SaveLoad.SaveProgress\n' | "$game" --headless --content "$content" --data-dir "$work/data" >/dev/null ||
    fail "the first save did not run"
before=$(cat "$work/data/settings.json")

# The first game reads its commands from a FIFO held open here; its answer to `scene` says it
# is up and holds the folder.
mkfifo "$work/in"
"$game" --headless --content "$content" --data-dir "$work/data" <"$work/in" >"$work/first.out" 2>&1 &
first=$!
exec 3>"$work/in"
echo scene >&3
for _ in $(seq 1 200); do
    [ -s "$work/first.out" ] && break
    sleep 0.05
done
head -n 1 "$work/first.out" | grep -qx '[0-9]' || fail "the first game did not start: $(cat "$work/first.out")"

expected="guestlist: the game is already running with the data folder $work/data"
for mode in headless window; do
    args=(--content "$content" --data-dir "$work/data" --frames 2)
    [ "$mode" = headless ] && args=(--headless --content "$content" --data-dir "$work/data")
    set +e
    printf 'call Initer.SaveLoad.ResetAllProgress\nquit\n' |
        SDL_VIDEODRIVER=dummy "$game" "${args[@]}" >"$work/second.out" 2>"$work/second.err"
    status=$?
    set -e
    [ "$status" = 1 ] || fail "a second $mode game on the folder exited with $status"
    [ "$(cat "$work/second.err")" = "$expected" ] || fail "the second $mode game said: $(cat "$work/second.err")"
    [ ! -s "$work/second.out" ] || fail "the second $mode game printed: $(cat "$work/second.out")"
    [ "$(cat "$work/data/settings.json")" = "$before" ] || fail "the second $mode game wrote to the folder"
done

# A game with a folder of its own is not held up.
printf 'scene\n' | "$game" --headless --content "$content" --data-dir "$work/other" >"$work/other.out" ||
    fail "a game on another folder failed: $(cat "$work/other.out")"

exec 3>&-
wait "$first" || fail "the first game ended with $?"
first=
printf 'scene\n' | "$game" --headless --content "$content" --data-dir "$work/data" >"$work/third.out" ||
    fail "the folder stayed locked after the first game ended: $(cat "$work/third.out")"
echo "ok"
