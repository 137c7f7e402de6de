#!/usr/bin/env bash
# The game in a real window on a private X display, driven by real input (xdotool) and checked
# on screenshots. usage: window_test.sh CASE GAME CONTENT
# Each run starts its own Xvfb on a free display (never :99 to :105, which people use by hand),
# with openbox as the window manager, and takes all of it down again.
set -euo pipefail
case_name=$1
game=$2
content=$3
# Where the menu's Play and the shop's Next night sit on the canvas (y up), as the scenes place them.
play_y=1080
next_night_x=805
next_night_y=272

work=$(mktemp -d)
pids=()
claimed=""
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
    rm -rf "$work"
    [ -n "$claimed" ] && rmdir "$claimed" 2>/dev/null || true
}
trap cleanup EXIT

fail() {
    echo "FAIL ($case_name): $*" >&2
    [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log" >&2
    exit 1
}

start_display() {  # WIDTH HEIGHT
    local n
    for n in $(seq 110 199); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        # Claimed atomically, so that cases run side by side never share a display.
        mkdir "/tmp/guestlist-window-test.$n" 2>/dev/null || continue
        claimed="/tmp/guestlist-window-test.$n"
        Xvfb ":$n" -screen 0 "${1}x${2}x24" -nolisten tcp >/dev/null 2>&1 &
        local pid=$!
        for _ in $(seq 50); do
            [ -e "/tmp/.X11-unix/X$n" ] && break
            sleep 0.1
        done
        sleep 0.2
        if kill -0 "$pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
            pids+=("$pid")
            export DISPLAY=":$n"
            openbox >/dev/null 2>&1 &
            pids+=($!)
            sleep 0.5
            return
        fi
        rmdir "$claimed"
        claimed=""
    done
    fail "no free X display"
}

# A returning player whose tutorial is behind them: Play opens the shop.
seed_progress() {
    printf 'frames 30\nset Initer.SaveLoad.Progress.Tutor.IsPassed true\ncall Initer.SaveLoad.SaveProgress\n' |
        "$game" --headless --content "$content" --data-dir "$work/data" >/dev/null
}

start_game() {
    "$game" --content "$content" --data-dir "$work/data" >"$work/game.log" 2>&1 &
    game_pid=$!
    pids+=("$game_pid")
    for _ in $(seq 100); do
        win=$(xdotool search --onlyvisible --name '^Guestlist$' 2>/dev/null | head -1 || true)
        [ -n "$win" ] && break
        sleep 0.1
    done
    [ -n "$win" ] || fail "no window appeared"
    # The sound device opens after the first picture and holds the loop while it does: input
    # waits for it, or a click meant for the menu would land after the time allowed for it.
    for _ in $(seq 100); do
        grep -q 'sound: .* opened after' "$work/data/guestlist.log" 2>/dev/null && break
        sleep 0.1
    done
    sleep 1
}

stop_game() {
    kill "$game_pid"
    wait "$game_pid" || true
}

geometry() {  # prints "X Y W H" of the game's window
    xwininfo -id "$win" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width/{w=$2} /Height/{h=$2} END{print x, y, w, h}'
}

shot() {  # FILE: the window's client area
    import -window "$win" "$1"
}

mean() {  # FILE [CROP]: mean brightness 0..1
    convert "$1" ${2:+-crop "$2"} -format '%[fx:mean]' info:
}

greenness() {  # FILE CROP: how much greener than red the region is, -1..1
    convert "$1" -crop "$2" -format '%[fx:mean.g-mean.r]' info:
}

maximum() {  # FILE CROP: the brightest channel value 0..1 in the region
    convert "$1" -crop "$2" -format '%[fx:maxima]' info:
}

# Canvas units (1080 x 1920, y up) to window pixels through the letterbox.
canvas_to_window() {  # X Y -> "PX PY"
    read -r _ _ w h < <(geometry)
    awk -v x="$1" -v y="$2" -v w="$w" -v h="$h" 'BEGIN{
        s = w / 1080; if (h / 1920 < s) s = h / 1920
        ox = (w - 1080 * s) / 2; oy = (h - 1920 * s) / 2
        printf "%d %d\n", ox + x * s, oy + (1920 - y) * s }'
}

click_canvas() {  # X Y
    read -r px py < <(canvas_to_window "$1" "$2")
    xdotool mousemove --window "$win" "$px" "$py" click 1
}

above() {  # A B: true when A > B
    awk -v a="$1" -v b="$2" 'BEGIN{exit !(a > b)}'
}

# From the menu to a running night: Play, then the shop's next-night button. Frames of a
# loaded machine are long and game time lags behind: the wait is generous.
to_night() {
    click_canvas 540 "$play_y"
    sleep 1.5
    click_canvas "$next_night_x" "$next_night_y"
    sleep 5
}

# Screens take a moment to change on a loaded machine: a check is retried for up to 5 s.
eventually() {  # CHECK...: true once CHECK passes
    for _ in $(seq 20); do
        "$@" && return 0
        sleep 0.25
    done
    return 1
}

# A returning player's running night in the first window on a 1366 x 768 screen; $night is its
# brightness, for telling the pause menu from it.
night_on_laptop() {
    start_display 1366 768
    seed_progress
    start_game
    to_night
    shot "$work/night.png"
    night=$(mean "$work/night.png")
}

# The pause menu dims the whole night to well under its usual brightness.
dimmed() {
    shot "$work/check.png"
    last=$(mean "$work/check.png")
    above "$night" "$(awk -v m="$last" 'BEGIN{print m * 1.6}')"
}
undimmed() {
    shot "$work/check.png"
    last=$(mean "$work/check.png")
    above "$(awk -v m="$last" 'BEGIN{print m * 1.3}')" "$night"
}
expect_paused() {  # WHAT
    eventually dimmed || fail "$1: not paused (brightness $last, night $night)"
}
expect_running() {  # WHAT
    eventually undimmed || fail "$1: still paused (brightness $last, night $night)"
}

mkdir -p "$work/data"
case "$case_name" in
fullscreen)
    start_display 1366 768
    start_game
    read -r _ _ w h < <(geometry)
    [ "$h" -le 653 ] && [ "$h" -ge 600 ] || fail "the first window is $w x $h, not 85 % of a 768-pixel screen"
    for keys in F11 alt+Return; do
        xdotool windowactivate --sync "$win" key "$keys"
        sleep 1
        read -r _ _ fw fh < <(geometry)
        [ "$fw" = 1366 ] && [ "$fh" = 768 ] || fail "$keys: fullscreen is $fw x $fh"
        # The canvas is letterboxed: the bars beside it stay black.
        shot "$work/full.png"
        [ "$(maximum "$work/full.png" 200x768+0+0)" = 0 ] || fail "$keys: the left bar is not empty"
        xdotool key "$keys"
        sleep 1
        read -r _ _ bw bh < <(geometry)
        [ "$bw" = "$w" ] && [ "$bh" = "$h" ] || fail "$keys: back from fullscreen at $bw x $bh, not $w x $h"
    done
    # The size of the last run comes back in the next one.
    xdotool windowsize --sync "$win" 300 534
    sleep 0.5
    read -r x y _ _ < <(geometry)
    stop_game
    grep -q '"window":"[0-9-]* [0-9-]* 300 534 0"' "$work/data/settings.json" || fail "the window's place was not stored"
    # Twice: a place that drifted (by the title bar, say) would show on the second reopening.
    for run in 2 3; do
        start_game
        read -r nx ny w h < <(geometry)
        [ "$w" = 300 ] && [ "$h" = 534 ] || fail "run $run opened at $w x $h"
        [ "$nx" = "$x" ] && [ "$ny" = "$y" ] || fail "run $run opened at $nx,$ny, not $x,$y"
        stop_game
    done
    ;;
escape)
    night_on_laptop
    xdotool windowactivate --sync "$win" key Escape
    sleep 0.5
    expect_paused "Escape"
    xdotool key Escape
    sleep 0.5
    expect_running "Escape again"
    ;;
focus)
    night_on_laptop
    # Another program takes the focus: the night pauses, and stays paused on coming back.
    xdotool windowactivate --sync "$win"
    sleep 0.5
    xmessage -geometry +0+0 "elsewhere" &
    pids+=($!)
    sleep 1
    other=$(xdotool search --name '^xmessage$' | head -1)
    xdotool windowactivate --sync "$other"
    sleep 0.5
    xdotool windowactivate --sync "$win"
    sleep 0.5
    expect_paused "focus lost"
    ;;
resize-click)
    start_display 1366 768
    seed_progress
    start_game
    # A landscape window: the canvas sits between bars, and a click still finds Play.
    xdotool windowsize --sync "$win" 900 500
    sleep 1
    shot "$work/menu.png"
    click_canvas 540 "$play_y"
    # The shop's next-night button is green where the menu shows its lit door.
    read -r px py < <(canvas_to_window "$next_night_x" "$next_night_y")
    spot="20x6+$((px - 10))+$((py - 3))"
    above "$(greenness "$work/menu.png" "$spot")" 0.15 && fail "the menu is already green where the shop's button goes"
    in_shop() {
        shot "$work/shop.png"
        above "$(greenness "$work/shop.png" "$spot")" 0.15
    }
    eventually in_shop || fail "the click did not open the shop"
    cmp -s "$work/menu.png" "$work/shop.png" && fail "the click changed nothing"
    ;;
bars)
    start_display 1366 768
    seed_progress
    start_game
    xdotool windowsize --sync "$win" 1000 450
    sleep 0.5
    to_night
    shot "$work/night.png"
    read -r _ _ w h < <(geometry)
    read -r left _ < <(canvas_to_window 0 0)
    read -r right _ < <(canvas_to_window 1080 0)
    # Guests wait off-stage on both sides; none of them shows in the bars.
    [ "$(maximum "$work/night.png" "$((left - 1))x${h}+0+0")" = 0 ] || fail "the left bar is not empty"
    [ "$(maximum "$work/night.png" "$((w - right - 1))x${h}+$((right + 1))+0")" = 0 ] || fail "the right bar is not empty"
    above "$(mean "$work/night.png" "$((right - left - 4))x${h}+$((left + 2))+0")" 0.1 || fail "the stage is empty"
    ;;
idle)
    start_display 1366 768
    seed_progress
    start_game
    log=$work/data/guestlist.log
    # Xvfb has no direct rendering: GL there is Mesa's rasteriser, and the window draws into its
    # own pixels instead.
    grep -q "software renderer into the window's pixels" "$log" || fail "the window draws through GL on Xvfb"
    presented() { grep -o "$1 after [0-9]* presented" "$log" | tail -1 | awk '{print $(NF - 1)}'; }
    sleep 2
    xdotool windowminimize --sync "$win"
    sleep 0.5
    hidden=$(presented minimised)
    sleep 2
    xdotool windowactivate "$win"
    sleep 0.5
    shown=$(presented "shown again")
    [ -n "$hidden" ] && [ -n "$shown" ] || fail "the log has no presented counts"
    [ "$shown" = "$hidden" ] || fail "$((shown - hidden)) frames presented while minimised"
    # The menu stands still: after the redraw of coming back, next to nothing is presented.
    sleep 3
    xdotool windowminimize --sync "$win"
    sleep 0.5
    idle=$(($(presented minimised) - shown))
    echo "idle menu: $idle frames presented in 3 s"
    [ "$idle" -le 10 ] || fail "the idle menu presented $idle frames in 3 s"
    ;;
clean-exit)
    # A window that opens, draws, opens its sound and closes by itself ends with status 0 and
    # nothing on standard error: under the sanitizers, no leak report at exit either.
    start_display 1366 768
    rc=0
    timeout 100 "$game" --content "$content" --data-dir "$work/data" --frames 150 >"$work/game.log" 2>&1 || rc=$?
    [ "$rc" = 0 ] || fail "the window's run ended with status $rc"
    [ ! -s "$work/game.log" ] || fail "the window's run wrote to its terminal"
    grep -q 'frames, [1-9][0-9]* presented' "$work/data/guestlist.log" || fail "the window presented nothing"
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "ok ($case_name)"
