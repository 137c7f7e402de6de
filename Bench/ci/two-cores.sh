#!/usr/bin/env bash
# Whole-process benchmark of CI on a small machine (run by hand; takes most of an hour):
#   Bench/ci/two-cores.sh [CORES] [LOG]
# clones the committed HEAD into a fresh folder, runs `.ci/run` there as CI does (CI=true, no
# compiler cache) on CORES only (default 0,1), and prints how long each part took: the native
# builds, each test pass, fuzzing, the web build beside them and the browser tests. Goal: the
# whole within 45 minutes on two cores. Every line of the run, with its second, is kept in LOG
# (default: ci-two-cores.log in the system's temporary folder).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cores=${1:-0,1}
log=${2:-${TMPDIR:-/tmp}/ci-two-cores.log}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone -q "$root" "$work/clone"
cd "$work/clone"

start=$(date +%s)
status=0
CI=true CCACHE_DISABLE=1 taskset -c "$cores" bash .ci/run </dev/null 2>&1 |
    while IFS= read -r line; do echo "$(($(date +%s) - start)) $line"; done >"$log" || status=$?
total=$(($(date +%s) - start))
web_end=""
[ -f build/web-deps.status ] && web_end=$(($(stat -c %Y build/web-deps.status) - start))

# The parts are the "== name" lines ./test.sh prints; each lasts until the next one.
awk -v total="$total" '
    BEGIN { name = "packages, format check"; from = 0 }
    / == / { t = $1; sub(/^[0-9]+ == /, ""); if (name != "") printf "%-28s %5d s\n", name, t - from;
             name = $0; from = t }
    END { if (name != "") printf "%-28s %5d s\n", name, total - from }' "$log"
[ -n "$web_end" ] && printf '%-28s %5d s (done at %d s, beside the above)\n' "web libraries and game" "$web_end" "$web_end"
printf '%-28s %5d s (%d min), exit %d; goal 2700 s on two cores\n' "whole run" "$total" $((total / 60)) "$status"
grep -E 'tests passed|^[0-9]+ fuzz:|^[0-9]+ [0-9]+ passed, [0-9]+ failed' "$log" | sed 's/^[0-9]* /  /'
exit "$status"
