#!/usr/bin/env bash
# Builds the fuzz targets (in the sanitizer build, preset "asan": clang with libFuzzer and the
# address and undefined-behaviour sanitizers) on every core and runs every target for SECONDS, at
# most half the machine's cores at once (each may take 2 GiB) but at least two. New inputs are
# kept in build/fuzz/corpus/<target> (not in git) and grow from run to run; the seeds in
# Tests/Fuzz/<target> are only read. A crash, a leak, a timeout or memory past the limits is a
# finding, kept in build/fuzz/findings/<target>.
#
#   Tools/fuzz.sh SECONDS [TARGET...]
#
# The last line is the summary: "fuzz: 12 targets, 1234567 runs, 0 findings". Exits non-zero on
# any finding, after naming the reproducers (replay one: build/asan/Tests/Fuzz/fuzz_T FILE).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: Tools/fuzz.sh SECONDS [TARGET...]}
shift
all=(settings record scene guest item console path picture audio clip actions draw)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

Tools/deps.sh
slots=$(($(nproc) / 2))
[ "$slots" -lt 2 ] && slots=2
# After ./test.sh's sanitizer build this builds nothing.
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)" --target "${targets[@]/#/fuzz_}" >/dev/null

bin=build/asan/Tests/Fuzz
work=build/fuzz
run_one() {
    local t=$1
    local corpus=$work/corpus/$t findings=$work/findings/$t
    mkdir -p "$corpus" "$findings"
    local dict=()
    case $t in
        # The console target runs a few dozen inputs a second: let its inputs be long from the start.
        console) dict=(-dict=Tests/Fuzz/console.dict -len_control=0) ;;
        path) dict=(-dict=Tests/Fuzz/console.dict) ;;
        actions) dict=(-dict=Tests/Fuzz/actions.dict) ;;
        picture | audio | draw) ;;
        *) dict=(-dict=Tests/Fuzz/json.dict) ;;
    esac
    local env=(ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1)
    # Full stacks for the allocations, so the suppression can see SDL_image's own frame.
    [ "$t" = picture ] &&
        env=(ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 LSAN_OPTIONS=suppressions=Tests/Fuzz/lsan.supp
            UBSAN_OPTIONS=print_stacktrace=1)
    # Bounded input size keeps runs fast.
    env "${env[@]}" "$bin/fuzz_$t" -max_len=4096 -max_total_time="$seconds" -timeout=30 \
        -rss_limit_mb=2048 -malloc_limit_mb=1024 -print_final_stats=1 -artifact_prefix="$findings/" \
        "${dict[@]}" "$corpus" "Tests/Fuzz/$t" >"$work/$t.log" 2>&1 || true
}

mkdir -p "$work"
# A finding of this run is a file written after this mark (one found before is written again).
touch "$work/fuzz.started"
for t in "${targets[@]}"; do
    [ -x "$bin/fuzz_$t" ] || { echo "fuzz: no target $t" >&2; exit 2; }
    while [ "$(jobs -rp | wc -l)" -ge "$slots" ]; do wait -n || true; done
    run_one "$t" &
done
wait

runs=0
silent=0
for t in "${targets[@]}"; do
    n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t.log" | tail -1)
    # A target that never started fuzzing (it failed before its first input) finds nothing.
    if ! grep -q '^INFO: Seed:' "$work/$t.log"; then
        echo "$t: did not start, see $work/$t.log"
        silent=$((silent + 1))
    fi
    cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$work/$t.log" | tail -1 || true)
    corpus=$(find "$work/corpus/$t" -type f | wc -l)
    echo "$t: ${n:-0} runs, ${cov:-no coverage line}, corpus $corpus"
    runs=$((runs + ${n:-0}))
done
new=$(find "$work"/findings -type f -newer "$work/fuzz.started" | sort)
found=0
[ -n "$new" ] && found=$(echo "$new" | wc -l)
if [ "$found" -gt 0 ]; then
    echo "$new" | sed 's/^/finding: /'
    for t in "${targets[@]}"; do
        grep -q -E '^==[0-9]+==ERROR|^SUMMARY|fuzz check failed|runtime error' "$work/$t.log" &&
            echo "log of $t: $work/$t.log"
    done
fi
echo "fuzz: ${#targets[@]} targets, $runs runs, $found findings$([ "$silent" -gt 0 ] && echo ", $silent did not start")"
[ "$found" -eq 0 ] && [ "$silent" -eq 0 ]
