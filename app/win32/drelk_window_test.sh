#!/usr/bin/env bash
# The Windows game under wine in the session's X server, as a player meets it:
# the "toviwin" window with its 320 x 240 client area at (400, 300), a picture
# in it whose status line is the replay tool's to the pixel, Escape starting a
# game, the pause when the focus moves away and P resuming, the 4 key quitting
# with exit code 0, and closing the window (Alt+F4) exiting with 0 as well.
# Every wait is for a condition, bounded by a generous time, so that a loaded
# machine only makes the test slower.
#
#   drelk_window_test.sh DRELK.EXE DRELK-REPLAY.EXE
set -euo pipefail

game=$1
replay=$2
wine_sh=$(cd "$(dirname "$0")/../.." && pwd)/scripts/wine.sh
work=$(mktemp -d)
game_pid=
cleanup() {
    [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts the game and waits for its window; sets game_pid and window.
start_game() {
    "$wine_sh" run "$game" &
    game_pid=$!
    window=$(timeout 120 xdotool search --sync --onlyvisible --name '^toviwin$' | head -1) ||
        fail "no visible window named toviwin"
    timeout 30 xdotool windowfocus --sync "$window" || fail "the window took no focus"
}

game_ended() {
    ! kill -0 "$game_pid" 2>/dev/null
}

# Waits for the game to end and checks its exit code.
expect_exit() {
    local code=0
    eventually game_ended || fail "the game did not end: $1"
    wait "$game_pid" || code=$?
    game_pid=
    [[ $code -eq 0 ]] || fail "exit code $code after $1"
    echo "ok: exit code 0 after $1"
}

start_game
# The frame is wine's own: borders of equal width left, right and below,
# the caption above. The client area is what lies inside.
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ $X -eq 400 && $Y -eq 300 ]] || fail "window at ($X, $Y), not (400, 300)"
border=$(((WIDTH - 320) / 2))
client_x=$((X + border))
client_y=$((Y + HEIGHT - 240 - border))
[[ $((WIDTH - 2 * border)) -eq 320 ]] || fail "client width $((WIDTH - 2 * border))"
echo "ok: window at (400, 300), client area 320 x 240 at ($client_x, $client_y)"

# Screenshots of the client area, and of its status line (the view's rows 82
# to 87, stretched onto the bottom of the picture).
shoot() {
    /usr/bin/import -window root -crop "320x240+$client_x+$client_y" +repage "$work/$1.png"
    /usr/bin/convert "$work/$1.png" -crop 320x14+0+225 +repage "$work/$1-status.png"
}
same_picture() {
    [[ $(/usr/bin/compare -metric AE "$work/$1" "$work/$2" null: 2>&1 || true) == 0 ]]
}

# Retries a check every quarter second for up to 60 seconds: a loaded machine
# runs fewer frames, and wine starts and draws later.
eventually() {
    local end=$((SECONDS + 60))
    until "$@"; do
        ((SECONDS < end)) || return 1
        sleep 0.25
    done
}

# The window shows each pixel's 5-6-5 bits with the low bits 0; the replay
# tool's PNG fills them from the high bits. Compared on the 5-6-5 bits, the
# title's status line (the same from the second frame on) is the replay's.
bits565() {
    /usr/bin/convert "$1" -depth 8 rgb:- | od -An -v -tu1 -w3 |
        awk '{ print int($1 / 8), int($2 / 4), int($3 / 8) }'
}
"$wine_sh" run "$replay" --frames 30 --png "$work/replay.png" >/dev/null
/usr/bin/convert "$work/replay.png" -crop 320x14+0+225 +repage "$work/replay-status.png"
status_is_replays() {
    shoot "$1"
    cmp -s <(bits565 "$work/$1-status.png") <(bits565 "$work/replay-status.png")
}
status_has_changed() {
    shoot play
    ! same_picture title-status.png play-status.png
}

# The title, once the first frames are presented: a picture of many colours
# whose status line is the replay's, and still is half a second later.
eventually status_is_replays title || fail "the status line differs from the replay's frame"
[[ $(/usr/bin/convert "$work/title.png" -format %k info:) -gt 1 ]] || fail "the client area shows one colour only"
echo "ok: the title is drawn and its status line is the replay's, pixel for pixel"
sleep 0.5
eventually status_is_replays title-later || fail "the title's status line moves"
echo "ok: the title's status line stands still"

# A paused game's picture, for the pause when the focus moves away below.
printf '1 down escape\n2 up escape\n40 down multiply\n41 up multiply\n' >"$work/pause.txt"
"$wine_sh" run "$replay" --input "$work/pause.txt" --frames 60 --png "$work/replay-paused.png" >/dev/null
/usr/bin/convert "$work/replay-paused.png" -crop 68x15+126+91 +repage "$work/replay-paused-pause.png"

# Escape acts on its release; a game's clock then runs down on the status line.
xdotool key Escape
eventually status_has_changed || fail "Escape started no game"
echo "ok: Escape starts a game"

# Moving the focus to another window (the root window) pauses the game in
# flight: the replay tool's " PAUSE " text appears, pixel for pixel, and the
# picture stands still. Back in the window (wine gives an unmanaged window
# the keyboard again on a click), P, the pause key's alias, resumes.
pause_text_shown() {
    /usr/bin/convert "$work/$1.png" -crop 68x15+126+91 +repage "$work/$1-pause.png"
    cmp -s <(bits565 "$work/$1-pause.png") <(bits565 "$work/replay-paused-pause.png")
}
shoot flying
pause_text_shown flying && fail "the pause text shows before the focus moves"
xdotool windowfocus --sync "$(xwininfo -root | awk '/Window id/ { print $4 }')"
paused_and_still() {
    shoot away
    sleep 0.5
    shoot away-later
    pause_text_shown away-later && same_picture away.png away-later.png
}
eventually paused_and_still || fail "no pause, or a moving picture, after the focus moved away"
echo "ok: moving the focus away pauses the game"
moving_again() {
    shoot back
    sleep 0.3
    shoot back-later
    ! same_picture back.png back-later.png
}
# A loaded machine may give the window the keyboard after P: while the game
# stays paused (for 10 seconds after P), click and press P again.
resumed_by_p() {
    xdotool windowfocus --sync "$window" mousemove $((client_x + 160)) $((client_y + 120)) click 1
    sleep 0.5
    xdotool key p
    local end=$((SECONDS + 10))
    until moving_again; do
        ((SECONDS < end)) || return 1
    done
}
eventually resumed_by_p || fail "P did not resume the game"
echo "ok: P resumes it"

xdotool keydown 4
sleep 0.3
xdotool keyup 4
expect_exit "the 4 key"

# Alt+F4 reaches the game once wine has made its window the active one, which
# a loaded machine delays: pressed again until the game ends.
start_game
close_by_keys() {
    xdotool key alt+F4
    sleep 1
    game_ended
}
eventually close_by_keys || fail "the game did not end: closing the window"
expect_exit "closing the window"
