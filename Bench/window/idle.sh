#!/usr/bin/env bash
# Whole-process benchmark of the game's window under a private Xvfb (run by hand):
#   [SCREEN=1920x1080] Bench/window/idle.sh [GAME] [SECONDS] [RENDERER...]
# prints, for each renderer (default: auto; also gpu, software), the CPU share of one core in
# the idle menu, the idle shop and a running night, and the frames presented per second
# while the window is minimised (goals: under 3 %, 3 %, 25 % and 0 on a software GL driver).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${1:-$root/build/release/App/guestlist}
seconds=${2:-5}
shift $(($# < 2 ? $# : 2))
renderers=("${@:-auto}")
. "$root/Bench/common/xdisplay.sh"
hz=$(getconf CLK_TCK)

one() {  # RENDERER
    rm -rf "$work/data" && mkdir -p "$work/data"
    printf 'frames 30\nset Initer.SaveLoad.Progress.Tutor.IsPassed true\ncall Initer.SaveLoad.SaveProgress\n' |
        "$game" --headless --content "$root/Content" --data-dir "$work/data" >/dev/null
    "$game" --content "$root/Content" --data-dir "$work/data" --verbose --renderer "$1" >"$work/log" 2>&1 &
    game_pid=$!
    pids+=("$game_pid")
    sleep 2
    win=$(xdotool search --onlyvisible --name '^Guestlist$' | head -1)
    read -r w h < <(xwininfo -id "$win" | awk '/Width/{w=$2} /Height/{h=$2} END{print w, h}')
    click() {  # canvas X Y
        read -r px py < <(awk -v x="$1" -v y="$2" -v w="$w" -v h="$h" 'BEGIN{s=w/1080; if (h/1920<s) s=h/1920;
            printf "%d %d\n", (w-1080*s)/2 + x*s, (h-1920*s)/2 + (1920-y)*s}')
        xdotool mousemove --window "$win" "$px" "$py" click 1
        # The pointer leaves the window so that no hover keeps changing the picture.
        xdotool mousemove 0 0
    }
    cpu() {  # what: the share of one core over the next $seconds
        local a b
        a=$(awk '{print $14 + $15}' "/proc/$game_pid/stat")
        sleep "$seconds"
        b=$(awk '{print $14 + $15}' "/proc/$game_pid/stat")
        awk -v a="$a" -v b="$b" -v hz="$hz" -v s="$seconds" -v what="$1" 'BEGIN{printf "  %-16s %6.1f %% of one core\n", what, (b - a) * 100 / (hz * s)}'
    }
    presented() { grep -o 'after [0-9]* presented' "$work/log" | tail -1 | awk '{print $2}'; }

    local how="SDL's default renderer"
    grep -q "software renderer into the window" "$work/log" && how="software into the window's pixels"
    echo "renderer $1 ($how): window $w x $h on ${SCREEN:-1366x768}"
    cpu "idle menu"
    click 540 1080
    sleep 2
    cpu "idle shop"
    click 805 272  # the shop's next-night button
    sleep 3
    cpu "running night"
    xdotool windowminimize "$win"
    sleep 1
    local before after
    before=$(presented)
    cpu "minimised"
    xdotool windowactivate "$win"
    sleep 1
    after=$(presented)
    awk -v a="$before" -v b="$after" -v s="$seconds" 'BEGIN{printf "  %-16s %6.1f frames presented per second\n", "minimised", (b - a) / (s + 1)}'
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
}
for r in "${renderers[@]}"; do one "$r"; done
