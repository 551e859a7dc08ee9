#!/usr/bin/env bash
# The real game in a real X window on a private Xvfb display: the window's
# size and place, the title's status line against the replay tool's frame,
# Escape starting a game, the pause when the focus moves away and P resuming,
# both ways out (the 4 key, closing the window), and standard error: nothing
# while the game runs, where no sound card can be found either, and one line
# when no window can be opened.
# Usage: window_test.sh DRELK CLOSE_WINDOW REPLAY WORK_DIR
set -uo pipefail
drelk=$1
close_window=$2
replay=$3
# A folder of this run's own under WORK_DIR, so two runs at once keep apart;
# kept when the test fails, to look at its pictures.
mkdir -p "$4" && work=$(mktemp -d "$4/run.XXXXXX") || exit 1

source "$(dirname "$0")/game_display.sh"
fail() {
    echo "window test: $*" >&2
    exit 1
}

start_private_display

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
    timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null
}

# Starts the game, waits for its title, and sets window to its window's id.
start_game() {
    "$drelk" >"$work/$1.out" 2>&1 &
    game_pid=$!
    within 60 title_status_matches || fail "$1: the title status line differs from the replay's in $differing pixels"
    window=$(find_game_window)
    [[ -n $window ]] || fail "$1: no window named toviwin appeared"
    within 30 focus_game_window || fail "$1: the window took no focus"
    xdotool mousemove 560 420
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

# In a fresh game (the ship falls out of a game left alone within seconds),
# moving the focus to another window (the root window: no window manager runs)
# pauses the game in flight: the replay tool's " PAUSE " text appears and the
# picture stands still. Back in the window, P (the pause key's alias) resumes.
pictures_differ() {
    [[ $(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1) != 0 ]]
}
pause_text() {
    convert "$work/$1.png" -crop 68x15+126+91 +repage "$work/$1-pause.png"
    [[ $(compare -metric AE -fuzz 4% "$work/$1-pause.png" "$work/replay-paused-pause.png" 2>&1 null:) == 0 ]]
}
moving() {
    screenshot "$1-1"
    sleep 0.3
    screenshot "$1-2"
    pictures_differ "$1-1" "$1-2"
}
# Rock in view (the game's, not the title's) and a picture that moves.
game_in_flight() {
    moving flying && (($(rock_pixels flying-2) > title_rock + 200))
}
paused_and_still() {
    screenshot away-1
    sleep 0.5
    screenshot away-2
    pause_text away-2 && ! pictures_differ away-1 away-2
}
printf '1 down escape\n2 up escape\n40 down multiply\n41 up multiply\n' >"$work/pause.txt"
"$replay" --input "$work/pause.txt" --frames 60 --png "$work/replay-paused.png" || fail "the replay tool failed"
convert "$work/replay-paused.png" -crop 68x15+126+91 +repage "$work/replay-paused-pause.png"
start_game focus
xdotool key Escape
within 30 game_in_flight || fail "no game in flight after Escape"
pause_text flying-2 && fail "the pause text shows before the focus moves"
xdotool windowfocus --sync "$(xwininfo -root | awk '/Window id/ { print $4 }')"
within 30 paused_and_still || fail "no pause, or a moving picture, after the focus moved away"
xdotool windowfocus --sync "$window" key p
within 30 moving back || fail "P did not resume the game"

xdotool key 4
expect_exit focus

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
