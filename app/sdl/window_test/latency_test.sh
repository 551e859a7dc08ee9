#!/usr/bin/env bash
# Floods of a real X server against the game's one event per loop pass, on a
# private Xvfb display with the usual key repeat (500 ms delay, 30 ms
# interval): thrust held for 10 s, whose release must reach the game no later
# than 2 frames after the hold's length, and 600 pointer moves followed by
# Escape, which must reach it no later than 2 frames after its time. The game
# records the keys that reached it, so the recordings tell the frames.
# Usage: latency_test.sh DRELK WORK_DIR
set -uo pipefail
drelk=$1
mkdir -p "$2" && work=$(mktemp -d "$2/run.XXXXXX") || exit 1

source "$(dirname "$0")/game_display.sh"
fail() {
    echo "latency test: $*" >&2
    exit 1
}

start_private_display -ardelay 500 -arinterval 30

focus_game_window() {
    timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null
}

# Starts the game recording into $work/NAME.txt and gives its window the focus.
start_game() {
    "$drelk" --record "$work/$1.txt" >"$work/$1.out" 2>&1 &
    game_pid=$!
    window=$(find_game_window)
    [[ -n $window ]] || fail "$1: no window named toviwin appeared"
    within 30 focus_game_window || fail "$1: the window took no focus"
}

# Quits with the 4 key and waits for the recording.
quit_game() {
    xdotool key 4
    expect_exit "$1"
}

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# The frames a span of MILLISECONDS covers at 30 frames per second, rounded up.
frames_in() {
    echo $((($1 * 30 + 999) / 1000))
}

# The frame of the first recorded EVENT ("down 1") in $work/NAME.txt.
frame_of() {
    local frame
    frame=$(sed -n "s/^\([0-9]*\) $2\$/\1/p" "$work/$1.txt" | head -n1)
    [[ -n $frame ]] || fail "$1: no '$2' in the recording: $(cat "$work/$1.txt")"
    echo "$frame"
}

start_game hold
began=$(now_ms)
xdotool keydown 1
sleep 10
xdotool keyup 1
held=$(($(now_ms) - began))
sleep 0.5
quit_game hold
downs=$(grep -c '^[0-9]* down 1$' "$work/hold.txt")
((downs > 50)) || fail "hold: the key did not repeat ($downs key-downs): nothing was measured"
late=$(($(frame_of hold 'up 1') - $(frame_of hold 'down 1') - $(frames_in "$held")))
echo "latency test: thrust held $held ms ($downs key-downs); its release reached the game $late frames after the hold's length"
((late <= 2)) || fail "hold: the release reached the game $late frames late"

# A marker key, the pointer moved 600 times across the window, then Escape.
moves=()
for i in $(seq 600); do
    moves+=(mousemove $((400 + i % 320)) $((300 + i % 240)))
done
start_game moves
began=$(now_ms)
xdotool key Up
xdotool "${moves[@]}"
xdotool key Escape
took=$(($(now_ms) - began))
sleep 0.5
quit_game moves
late=$(($(frame_of moves 'down escape') - $(frame_of moves 'down up') - $(frames_in "$took")))
echo "latency test: 600 pointer moves in $took ms; Escape reached the game $late frames after it was pressed"
((late <= 2)) || fail "moves: Escape reached the game $late frames late"
echo "latency test: passed"
