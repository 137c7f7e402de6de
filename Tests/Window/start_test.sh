#!/usr/bin/env bash
# How the game starts without --headless when there is no window to open: each case an
# environment, the exit status it must give and a text its standard error (or output) must
# hold. A window that cannot open is an error with SDL's reason; only a driver that shows
# nothing, named in SDL_VIDEODRIVER, runs the frames without one, its log on standard error.
# usage: start_test.sh GAME CONTENT
set -euo pipefail
game=$1
content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A display number nobody serves.
gone=
for n in $(seq 300 399); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { gone=":$n"; break; }
done
[ -n "$gone" ] || { echo "FAIL: no unused display number" >&2; exit 1; }

failed=0
# CASE STATUS WHERE TEXT ENV...: WHERE is err or out
check() {
    local name=$1 status=$2 where=$3 text=$4
    shift 4
    local data="$work/$name"
    mkdir -p "$data"
    # A settings file the game cannot read: the line about it shows where the log goes.
    printf 'not json' >"$data/settings.json"
    local rc=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" \
        timeout 60 "$game" --content "$content" --data-dir "$data" --frames 3 \
        >"$work/$name.out" 2>"$work/$name.err" || rc=$?
    local problem=""
    [ "$rc" = "$status" ] || problem="exit status $rc, not $status"
    grep -qF -- "$text" "$work/$name.$where" || problem="$problem; no \"$text\" on standard $where"
    grep -q 'Sanitizer' "$work/$name.err" && problem="$problem; a sanitizer report"
    if [ "$status" = 0 ] && [ -e "$data/guestlist.log" ]; then problem="$problem; a log file without a window"; fi
    if [ -n "$problem" ]; then
        echo "FAIL ($name): ${problem#; }" >&2
        sed 's/^/  out: /' "$work/$name.out" >&2
        sed 's/^/  err: /' "$work/$name.err" >&2
        failed=1
    fi
}

check no-such-driver 1 err "guestlist: no window: SDL_VIDEODRIVER=nosuch: nosuch not available" \
    SDL_VIDEODRIVER=nosuch
check display-gone 1 err "guestlist: no window: no display could be opened (DISPLAY=$gone: x11 not available)" \
    DISPLAY="$gone"
check wayland-without-runtime 1 err "WAYLAND_DISPLAY=wayland-gone: wayland not available" \
    WAYLAND_DISPLAY=wayland-gone XDG_RUNTIME_DIR=
check no-display 1 err "guestlist: no window: no display: neither DISPLAY nor WAYLAND_DISPLAY is set" \
    DISPLAY=
check dummy-driver 0 out "ran 3 frames" SDL_VIDEODRIVER=dummy
check dummy-driver-log 0 err "settings: $work/dummy-driver-log/settings.json" SDL_VIDEODRIVER=dummy
check offscreen-after-a-gone-display 0 out "ran 3 frames" SDL_VIDEODRIVER=x11,offscreen DISPLAY="$gone"
[ "$failed" = 0 ] && echo "ok"
exit "$failed"
