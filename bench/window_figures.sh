#!/usr/bin/env bash
# The game's cost in a real window on a 1920 x 1080 x 24 Xvfb display without
# a GPU: the time from its start to its first picture on the screen, then its
# CPU share, resident memory and threads over 30 seconds of a game, in a
# 320 x 240 window and in fullscreen (Alt+Enter), through the window surface
# (this machine's path) and through SDL's renderer on software OpenGL. The
# first picture is timed from the start to the window being mapped, which the
# screen does when it draws its first picture; the CPU time the game had used
# by then is shown beside it, as the wall time depends on the machine's load.
# A measurement, not a test (bench/README.md has the last figures).
# Usage: bench/window_figures.sh DRELK [SECONDS]
set -uo pipefail
drelk=$1
seconds=${2:-30}
work=$(mktemp -d)
xvfb_pid=""
xev_pid=""
game_pid=""
cleanup() {
    [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null
    [[ -n $xev_pid ]] && kill "$xev_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
export DISPLAY=":$(head -n1 "$work/display")" SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY
stdbuf -oL xev -root -event substructure >"$work/events" 2>/dev/null &
xev_pid=$!
sleep 1
ticks=$(getconf CLK_TCK)

# CPU time of the game in clock ticks (user + system).
cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$game_pid/stat"
}

# measure NAME fullscreen|window [ENV...]
measure() {
    local name=$1 mode=$2
    shift 2
    local start now window=""
    # The window is mapped when its first picture is drawn; xev, watching
    # the display from the start, reports the map as it happens, so no
    # polling takes a core from the game while it starts.
    rm -f "$work/mapped"
    { tail -n0 -f "$work/events" | grep -m1 -q '^MapNotify'; date +%s%N >"$work/mapped"; } &
    local watcher=$!
    sleep 0.2
    start=$(date +%s%N)
    env "$@" "$drelk" &
    game_pid=$!
    wait "$watcher"
    now=$(cat "$work/mapped")
    local first=$(((now - start) / 1000000)) first_cpu
    first_cpu=$(($(cpu_ticks) * 1000 / ticks))
    window=$(xdotool search --onlyvisible --name '^toviwin$' 2>/dev/null | head -n1)
    xdotool windowfocus --sync "$window"
    [[ $mode == fullscreen ]] && xdotool key alt+Return
    sleep 1
    xdotool key Escape  # a game starts
    local before after
    before=$(cpu_ticks)
    sleep "$seconds"
    after=$(cpu_ticks)
    local rss threads libraries
    # Shared objects mapped, each counted once (the vDSO is not a file).
    libraries=$(awk '$6 ~ /\.so/ { print $6 }' "/proc/$game_pid/maps" | sort -u | wc -l)
    rss=$(awk '/VmRSS/ { print int($2 / 1024) }' "/proc/$game_pid/status")
    threads=$(awk '/Threads/ { print $2 }' "/proc/$game_pid/status")
    xdotool key 4
    wait "$game_pid"
    game_pid=""
    awk -v name="$name" -v first="$first" -v first_cpu="$first_cpu" -v ticks="$((after - before))" -v hz="$ticks" -v s="$seconds" \
        -v rss="$rss" -v threads="$threads" -v libraries="$libraries" 'BEGIN {
            printf "%-22s first picture %4d ms (CPU %3d ms)   CPU %5.2f %% of a core   resident %3d MB   threads %d   libraries %d\n",
                name, first, first_cpu, 100 * ticks / hz / s, rss, threads, libraries }'
}

measure "window, surface" window
measure "fullscreen, surface" fullscreen
measure "window, renderer" window SDL_FRAMEBUFFER_ACCELERATION=1
measure "fullscreen, renderer" fullscreen SDL_FRAMEBUFFER_ACCELERATION=1
