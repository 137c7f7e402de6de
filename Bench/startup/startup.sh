#!/usr/bin/env bash
# Whole-process start-up benchmark under a private Xvfb (run by hand, after a release build):
#   [GAME=path/to/guestlist] Bench/startup/startup.sh [RUNS]
# Runs the bare SDL floor (a portrait window, one font, one picture, one frame) and the game
# up to its first menu frame (--frames 2: the start scene, then the menu) in turns, and prints
# the median wall time and peak memory of each, and the game's ratio to the floor (goals:
# within 1.3x the time and the floor + 40 MiB). The floor runs twice: with SDL's default
# renderer, and drawing into the window's own pixels as the game does where GL runs on the CPU
# (the game's log says which it chose).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build/release
game=${GAME:-$build/App/guestlist}
runs=${1:-9}
. "$root/Bench/common/xdisplay.sh"

measure() {  # NAME COMMAND...: appends "seconds kib" to $work/NAME
    local name=$1
    shift
    /usr/bin/time -f "%e %M" -o "$work/one" "$@" >/dev/null 2>&1
    cat "$work/one" >>"$work/$name"
}
# One run of each first, unmeasured: the disk cache then holds both.
measure warm "$build/Bench/startup/bench_startup_floor" "$root/Content"
measure warm "$build/Bench/startup/bench_startup_floor" "$root/Content" --surface
measure warm "$game" --content "$root/Content" --data-dir "$work/data" --frames 2
for _ in $(seq "$runs"); do
    measure floor "$build/Bench/startup/bench_startup_floor" "$root/Content"
    measure surface "$build/Bench/startup/bench_startup_floor" "$root/Content" --surface
    measure game "$game" --content "$root/Content" --data-dir "$work/data" --frames 2
done
median() {  # FILE COLUMN
    cut -d' ' -f"$2" "$1" | sort -n | awk '{a[NR] = $1} END{print a[int((NR + 1) / 2)]}'
}
ft=$(median "$work/floor" 1) fm=$(median "$work/floor" 2)
st=$(median "$work/surface" 1) sm=$(median "$work/surface" 2)
gt=$(median "$work/game" 1) gm=$(median "$work/game" 2)
awk -v ft="$ft" -v fm="$fm" -v st="$st" -v sm="$sm" -v gt="$gt" -v gm="$gm" -v n="$runs" 'BEGIN{
    printf "floor            %.3f s  %6.1f MiB peak   (median of %d)\n", ft, fm / 1024, n
    printf "floor, surface   %.3f s  %6.1f MiB peak\n", st, sm / 1024
    printf "game             %.3f s  %6.1f MiB peak\n", gt, gm / 1024
    printf "ratio to floor   %.2fx time, %+.1f MiB\n", gt / ft, (gm - fm) / 1024
    printf "ratio to surface %.2fx time, %+.1f MiB\n", gt / st, (gm - sm) / 1024 }'
