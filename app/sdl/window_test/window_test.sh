#!/usr/bin/env bash
# The real game in a real X window on a private Xvfb display: the window's
# size and place, the title's status line against the replay tool's frame,
# Escape starting a game, both ways out (the 4 key, closing the window), and
# standard error: nothing while the game runs, where no sound card can be
# found either, and one line when no window can be opened.
# Every wait is for a condition, bounded by a generous time rather than a
# count of tries, so that a loaded machine only makes it slower.
# Usage: window_test.sh DRELK CLOSE_WINDOW REPLAY WORK_DIR
set -uo pipefail
drelk=$1
close_window=$2
replay=$3
work=$4

xvfb_pid=""
game_pid=""
cleanup() {
    [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT
fail() {
    echo "window test: $*" >&2
    exit 1
}

# Runs the command until it succeeds, every quarter second for up to the given
# number of seconds; fails when it never did.
within() {
    local seconds=$1
    shift
    local end=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < end)) || return 1
        sleep 0.25
    done
}

rm -rf "$work" && mkdir -p "$work"

# Xvfb picks a free display number itself and writes it to the file.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
within 30 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY SDL_AUDIODRIVER
# The game is to be quiet without a sound card. Where the machine has one, it
# would play through it: it is kept silent, and that part goes unchecked.
if compgen -G '/dev/snd/pcmC*p' >/dev/null; then
    echo "window test: this machine has a sound card; the game runs without sound"
    export SDL_AUDIODRIVER=dummy
fi

# Screenshot of the client area (the window sits at (400, 300) with no window manager).
screenshot() {
    import -window root -crop 320x240+400+300 +repage "$work/$1.png"
}

# The status line (view rows 82 to 87, screen rows 224 to 239) does not move in
# the title, so any title frame of the replay tool shows the same one.
"$replay" --frames 30 --png "$work/replay.png" || fail "the replay tool failed"
convert "$work/replay.png" -crop 320x16+0+224 +repage "$work/replay-status.png"
differing=unknown
title_status_matches() {
    screenshot title
    convert "$work/title.png" -crop 320x16+0+224 +repage "$work/title-status.png"
    differing=$(compare -metric AE -fuzz 4% "$work/title-status.png" "$work/replay-status.png" null: 2>&1)
    [[ $differing == 0 ]]
}

focus_game_window() {
    window=$(xdotool search --onlyvisible --name '^toviwin$' 2>/dev/null | head -n1)
    [[ -n $window ]] && timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null
}

# Starts the game, waits for its title, and sets window to its window's id.
# SDL may replace the first window it shows when it sets up the window's
# picture, so the window is looked up once the title is presented in it.
start_game() {
    "$drelk" >"$work/$1.out" 2>&1 &
    game_pid=$!
    within 60 title_status_matches || fail "$1: the title status line differs from the replay's in $differing pixels"
    within 30 focus_game_window || fail "$1: no window named toviwin took the focus"
    xdotool mousemove 560 420
}

game_ended() {
    ! kill -0 "$game_pid" 2>/dev/null
}

# Waits up to 30 seconds for the game to end and checks its exit code and
# that it wrote nothing.
expect_exit() {
    within 30 game_ended || fail "$1: the game is still running"
    wait "$game_pid"
    local code=$?
    game_pid=""
    [[ $code -eq 0 ]] || fail "$1: exit code $code, expected 0"
    [[ ! -s $work/$1.out ]] || fail "$1: the game wrote: $(cat "$work/$1.out")"
}

# Pixels of the rock colour (0x630C presented as 96, 96, 96).
rock_pixels() {
    convert "$work/$1.png" -fill black +opaque 'rgb(96,96,96)' -fill white -opaque 'rgb(96,96,96)' \
        -format '%[fx:round(mean*w*h)]' info:
}

start_game keys
geometry=$(xwininfo -id "$window")
grep -q 'Width: 320$' <<<"$geometry" && grep -q 'Height: 240$' <<<"$geometry" ||
    fail "client area is not 320 x 240: $geometry"
grep -q 'Absolute upper-left X:  400$' <<<"$geometry" && grep -q 'Absolute upper-left Y:  300$' <<<"$geometry" ||
    fail "window is not at (400, 300): $geometry"

# Escape starts a game: the rock band comes down into view.
title_rock=$(rock_pixels title)
xdotool key Escape
game_rock=0
rock_band_in_view() {
    screenshot game
    game_rock=$(rock_pixels game)
    ((game_rock > title_rock + 1000))
}
within 30 rock_band_in_view || fail "no rock band after Escape: $title_rock rock pixels before, $game_rock after"

xdotool key 4
expect_exit keys

start_game close
"$close_window" "$window" || fail "could not ask the window to close"
expect_exit close

# Without a display the game says why in one line and exits with 1: no
# DISPLAY at all, or one nobody answers (nor a Wayland runtime directory,
# whose library would add its own complaint).
free_display=900
while [[ -e /tmp/.X11-unix/X$free_display ]]; do
    ((++free_display))
done
for display in "" ":$free_display"; do
    code=0
    env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR DISPLAY="$display" "$drelk" >"$work/nodisplay.out" 2>"$work/nodisplay.err" ||
        code=$?
    [[ $code -eq 1 ]] || fail "DISPLAY='$display': exit code $code, expected 1"
    [[ ! -s $work/nodisplay.out ]] || fail "DISPLAY='$display': wrote on standard output: $(cat "$work/nodisplay.out")"
    [[ $(wc -l <"$work/nodisplay.err") -eq 1 ]] && grep -q '^drelk: cannot open a window: ' "$work/nodisplay.err" ||
        fail "DISPLAY='$display': standard error is not one line: $(cat "$work/nodisplay.err")"
done
echo "window test: passed"
