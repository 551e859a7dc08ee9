#!/usr/bin/env bash
# The real game in a real X window on a private Xvfb display: the window's
# size and place, the title's status line against the replay tool's frame,
# Escape starting a game, the pause when the focus moves away and P resuming,
# both ways out (the 4 key, closing the window); the picture scaled by whole
# numbers in a resized window, in fullscreen and through the renderer, and the
# window's size on a display of twice the density; recorded runs and
# screenshots; and standard error: nothing while the game runs, where no sound
# card can be found either, and one line when no window can be opened.
# Usage: window_test.sh DRELK CLOSE_WINDOW REPLAY WORK_DIR
set -uo pipefail
drelk=$1
close_window=$2
replay=$3
# A folder of this run's own under WORK_DIR, so two runs at once keep apart;
# kept when the test fails, to look at its pictures.
mkdir -p "$4" && work=$(mktemp -d "$4/run.XXXXXX") || exit 1

# The games this test plays are kept in a hall of fame of its own, so the
# title starts from 0 as the replay tool's does.
export XDG_DATA_HOME=$work/data
source "$(dirname "$0")/game_display.sh"
source "$(dirname "$0")/../../recorded_run_test.sh"
fail() {
    echo "window test: $*" >&2
    exit 1
}

start_private_display

focus_game() {
    within 30 focus_game_window || fail "the window took no focus"
}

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

# Starts the game (with any further arguments, through the launch command when
# one is set), waits for its title, and sets window to its window's id.
launch=()
start_game() {
    "${launch[@]}" "$drelk" "${@:2}" >"$work/$1.out" 2>&1 &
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

# Waits up to 10 seconds for the window's client area to be WIDTHxHEIGHT+X+Y.
expect_geometry() {
    local geometry=""
    for _ in $(seq 100); do
        geometry=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
            /^ +Width/ { w = $2 } /^ +Height/ { h = $2 } END { print w "x" h "+" x "+" y }')
        [[ $geometry == "$1" ]] && return 0
        sleep 0.1
    done
    fail "$2: the client area is $geometry, not $1"
}

# Whether a screenshot is made of FACTOR x FACTOR blocks of one colour each:
# sampled down to the picture's size and enlarged again, it is unchanged.
whole_blocks() {
    convert "$work/$1.png" -sample 320x240 -scale "$(($2 * 100))%" "$work/$1-blocks.png"
    [[ $(compare -metric AE "$work/$1.png" "$work/$1-blocks.png" null: 2>&1) == 0 ]]
}

# Checks a screenshot of the picture enlarged FACTOR times: whole blocks, and,
# shrunk back, the replay's status line. Retried: the window may not have shown
# a frame at its new size yet.
expect_scaled_picture() {
    local shot=$1 factor=$2 crop=$3 attempt
    for attempt in $(seq 20); do
        import -window root -crop "$crop" +repage "$work/$shot.png"
        if whole_blocks "$shot" "$factor"; then
            convert "$work/$shot.png" -sample 320x240 -crop 320x16+0+224 +repage "$work/$shot-status.png"
            differing=$(compare -metric AE -fuzz 4% "$work/$shot-status.png" "$work/replay-status.png" null: 2>&1)
            [[ $differing == 0 ]] && return 0
        fi
        sleep 0.25
    done
    whole_blocks "$shot" "$factor" || fail "$shot: the picture is not made of $factor x $factor blocks"
    fail "$shot: shrunk back, the status line differs from the replay's in $differing pixels"
}

# Resized to 960 x 720, the window shows the picture three times as large.
start_game scaled
xdotool windowsize "$window" 960 720
expect_geometry 960x720+400+300 "resized"
expect_scaled_picture resized 3 960x720+400+300

# Alt+Enter fills the 1920 x 1080 screen: the picture four times as large,
# centred, black around it; the game still takes its keys there.
xdotool key alt+Return
expect_geometry 1920x1080+0+0 "Alt+Enter"
expect_scaled_picture fullscreen 4 1280x960+320+60
import -window root "$work/screen.png"
outside=$(convert "$work/screen.png" -fill black -draw 'rectangle 320,60 1599,1019' -format '%[max]' info:)
[[ $outside == 0 ]] || fail "fullscreen: the screen around the picture is not black"
xdotool key Escape
game_rock=0
for _ in $(seq 40); do
    sleep 0.25
    import -window root -crop 1280x960+320+60 +repage "$work/fullscreen-game.png"
    convert "$work/fullscreen-game.png" -sample 320x240 "$work/fullscreen-game.png"
    game_rock=$(rock_pixels fullscreen-game)
    ((game_rock > title_rock + 1000)) && break
done
((game_rock > title_rock + 1000)) || fail "fullscreen: no rock band after Escape"
# Alt+Enter again gives the window back as it was; F11 toggles the same way.
xdotool key alt+Return
expect_geometry 960x720+400+300 "Alt+Enter again"
xdotool key F11
expect_geometry 1920x1080+0+0 "F11"
xdotool key F11
expect_geometry 960x720+400+300 "F11 again"
xdotool key 4
expect_exit scaled

# The same through SDL's renderer, the path of a machine with a GPU (here on
# software OpenGL).
SDL_FRAMEBUFFER_ACCELERATION=1 start_game renderer
xdotool windowsize "$window" 960 720
expect_geometry 960x720+400+300 "renderer, resized"
expect_scaled_picture renderer 3 960x720+400+300
xdotool key 4
expect_exit renderer

start_game close
"$close_window" "$window" || fail "could not ask the window to close"
expect_exit close

# A recorded run, with its screenshot in the XDG pictures folder of a home of
# the test's own.
export HOME=$work/home XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME/shots" "$XDG_CONFIG_HOME"
echo 'XDG_PICTURES_DIR="$HOME/shots"' >"$XDG_CONFIG_HOME/user-dirs.dirs"
start_game record --record "$work/run.txt"
play_recorded_run
expect_exit record
check_recorded_run "$work" "$HOME/shots" "$replay"

# A screenshot that cannot be written ends nothing: one line on standard
# error, and the game goes on to its quit key. No file can be made in /proc.
HOME=/proc XDG_CONFIG_HOME=$work/none start_game noshot
xdotool key F12
sleep 0.5
kill -0 "$game_pid" 2>/dev/null || fail "noshot: the game ended after a failed screenshot"
said=$(cat "$work/noshot.out")
[[ $said =~ ^"drelk: no screenshot: /proc/drelk-"[0-9]{8}-[0-9]{6}".png: "[^$'\n']+$ ]] ||
    fail "noshot: the game said: $said"
: >"$work/noshot.out"
xdotool keydown 4 && sleep 0.3 && xdotool keyup 4
expect_exit noshot

# A run ended by a signal is still written whole. A background job of a
# script starts with Ctrl-C ignored, which the game respects; it is restored
# here as a terminal's foreground game has it.
launch=(env --default-signal=INT)
for signal in INT TERM; do
    start_game "sig$signal" --record "$work/sig$signal.txt"
    sleep 0.5
    xdotool key Escape
    sleep 0.5
    kill -s "$signal" "$game_pid"
    expect_exit "sig$signal"
    grep -q '^[0-9]* up escape$' "$work/sig$signal.txt" && grep -q '^# [0-9]* frames ran' "$work/sig$signal.txt" ||
        fail "SIG$signal: the recording is not whole: $(cat "$work/sig$signal.txt" 2>&1)"
done

# On a display of 192 dots per inch (200 %) the window opens twice as large.
# Xvfb's RandR outputs carry no physical size; without RandR SDL reads the
# screen's, which -dpi sets.
start_private_display -dpi 192
SDL_VIDEO_X11_XRANDR=0 "$drelk" >"$work/density.out" 2>&1 &
game_pid=$!
window=$(find_game_window)
[[ -n $window ]] || fail "density: no window named toviwin appeared"
expect_geometry 640x480+400+300 "200 %"
within 30 focus_game_window || fail "density: the window took no focus"
xdotool key 4
expect_exit density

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
