# Sourced by the whole-process window benchmarks: a scratch folder ($work), a private Xvfb at
# $SCREEN (default 1366x768) on a free display from :150 up with openbox, and a trap that takes them down again.
# Processes the caller starts and wants stopped at exit go into the array `pids`.
work=$(mktemp -d)
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
for n in $(seq 150 199); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 "${SCREEN:-1366x768}x24" -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    export DISPLAY=":$n"
    break
done
sleep 1
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
mkdir -p "$work/data"
