#!/usr/bin/env bash
# The Windows game under wine in the session's X server, as a player meets it:
# the "toviwin" window with its 320 x 240 client area at (400, 300), a picture
# in it whose status line is the replay tool's to the pixel, Escape starting a
# game, the pause when the focus moves away and P resuming, the 4 key quitting
# with exit code 0, and closing the window (Alt+F4) exiting with 0 as well;
# maximised and in fullscreen (Alt+Enter, F11) the picture enlarged by whole
# numbers, centred on black; the manifest's per-monitor DPI awareness; the
# command line's options and errors; and a run recorded with --record and one
# F12 screenshot that the replay tool plays again to the quit key and to the
# same picture, bit for bit.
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
# The Pictures folder as the registry names it; the test moves it into $work.
shell_folders='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders'
pictures_before=
cleanup() {
    [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
    if [[ -n "$pictures_before" ]]; then
        "$wine_sh" run reg add "$shell_folders" /v "My Pictures" /t REG_EXPAND_SZ /d "$pictures_before" /f \
            >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/../recorded_run_test.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Gives the game's window the focus back; wine activates it on a click in the
# client area (client_x and client_y are measured below).
focus_game() {
    xdotool windowfocus --sync "$window" mousemove $((client_x + 160)) $((client_y + 120)) click 1
}

# Starts the game (with any arguments) and waits for its window; sets
# game_pid and window.
start_game() {
    "$wine_sh" run "$game" "$@" &
    game_pid=$!
    # A search fails outright when a window it looks at goes away meanwhile
    # (the last game's, closing late): search again.
    window=
    local attempt
    for ((attempt = 0; attempt < 120; ++attempt)); do
        window=$(xdotool search --onlyvisible --name '^toviwin$' 2>/dev/null | head -1) || window=
        [[ -n $window ]] && break
        sleep 0.5
    done
    [[ -n $window ]] || fail "no visible window named toviwin"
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
frame_top=$((HEIGHT - 240 - border))  # the caption and the border above it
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

# The command line: --version and --help on standard output, a bad argument
# refused with status 2 before any window opens.
[[ $("$wine_sh" run "$game" --version 2>&1 | tr -d '\r') == "drelk 1.0.0" ]] || fail "--version"
"$wine_sh" run "$game" --help 2>&1 | grep -q -- '--record FILE' || fail "--help"
code=0
message=$("$wine_sh" run "$game" --bogus 2>&1) || code=$?
[[ $code -eq 2 && $message == *"unknown argument '--bogus'"* ]] || fail "--bogus: exit $code, said: $message"
echo "ok: --version, --help and a bad argument"

# A recorded run, with its screenshot in a Pictures folder of the test's own.
pictures_before=$({ "$wine_sh" run reg query "$shell_folders" /v "My Pictures" 2>/dev/null || true; } |
    sed -n 's/.*REG_EXPAND_SZ *//p' | tr -d '\r')
[[ -n "$pictures_before" ]] || pictures_before='%USERPROFILE%\Pictures'
mkdir -p "$work/pictures"
"$wine_sh" run reg add "$shell_folders" /v "My Pictures" /t REG_EXPAND_SZ \
    /d "$(winepath -w "$work/pictures" 2>/dev/null)" /f >/dev/null 2>&1
start_game --record "$work/run.txt"
# Keys sent before the game draws can wait in wine's queue and arrive late, all
# at once, when the machine is busy.
eventually status_is_replays recorded-title || fail "the recorded game draws no title"
# Wine makes a new window the active one some time after a click in it (the
# last game's window has just gone): keys before that are lost.
focus_game
sleep 1.5
play_recorded_run
expect_exit "the recorded run"
check_recorded_run "$work" "$work/pictures" "$wine_sh" run "$replay"
echo "ok: the recorded run replays to the quit key, and the screenshot is the replay's picture"

# The client area of the window as it is now: its frame is border pixels wide
# left, right and below, frame_top pixels above; a window without a caption
# (fullscreen) has no frame at all.
client_area() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    if ((X == 0 && Y == 0 && WIDTH == 1024 && HEIGHT == 768)); then
        client_x=0 client_y=0 client_w=$WIDTH client_h=$HEIGHT
    else
        client_x=$((X + border)) client_y=$((Y + frame_top))
        client_w=$((WIDTH - 2 * border)) client_h=$((HEIGHT - frame_top - border))
    fi
    client="${client_w}x${client_h}+$client_x+$client_y"
}

# Where the picture should be in that client: the largest whole factor that
# fits, centred.
expected_place() {
    factor=$((client_w / 320 < client_h / 240 ? client_w / 320 : client_h / 240))
    picture_x=$((client_x + (client_w - 320 * factor) / 2))
    picture_y=$((client_y + (client_h - 240 * factor) / 2))
}

# The client shows the picture factor times as large: whole blocks of one
# colour, black around them, and, shrunk back, the replay's status line.
shows_scaled_picture() {
    local name=$1
    /usr/bin/import -window root -crop "${client_w}x${client_h}+$client_x+$client_y" +repage "$work/$name.png"
    local left=$((picture_x - client_x)) top=$((picture_y - client_y))
    local right=$((left + 320 * factor - 1)) bottom=$((top + 240 * factor - 1))
    [[ $(/usr/bin/convert "$work/$name.png" -fill black -draw "rectangle $left,$top $right,$bottom" \
        -format '%[max]' info:) == 0 ]] || return 1
    /usr/bin/convert "$work/$name.png" -crop "$((320 * factor))x$((240 * factor))+$left+$top" +repage \
        "$work/$name-picture.png"
    /usr/bin/convert "$work/$name-picture.png" -sample 320x240 "$work/$name-small.png"
    /usr/bin/convert "$work/$name-small.png" -scale "$((factor * 100))%" "$work/$name-blocks.png"
    same_picture "$name-picture.png" "$name-blocks.png" || return 1
    /usr/bin/convert "$work/$name-small.png" -crop 320x14+0+225 +repage "$work/$name-status.png"
    cmp -s <(bits565 "$work/$name-status.png") <(bits565 "$work/replay-status.png")
}
window_is() {
    client_area
    [[ $client == "$1" ]]
}
expect_scaled() {
    client_area
    expected_place
    ((factor > 1)) || fail "$1: a client of ${client_w} x ${client_h} holds no enlarged picture"
    eventually shows_scaled_picture "$1" || fail "$1: the picture is not shown $factor times as large, centred"
    echo "ok: $1: the picture $factor times as large at ($picture_x, $picture_y), black around it"
}

start_game
# Maximise through the system menu (Alt+Space, then Maximize).
xdotool key alt+space
sleep 0.5
xdotool key x
eventually eval '! window_is "320x240+$((400 + border))+$((300 + frame_top))"' || fail "the window did not maximise"
expect_scaled maximised
maximised=$client

# Fullscreen and back gives the maximised window again.
xdotool key alt+Return
eventually window_is 1024x768+0+0 || fail "Alt+Enter did not fill the screen"
expect_scaled fullscreen
xdotool key alt+Return
eventually window_is "$maximised" || fail "Alt+Enter again: the client is $client, not $maximised"
xdotool key F11
eventually window_is 1024x768+0+0 || fail "F11 did not fill the screen"
xdotool key F11
eventually window_is "$maximised" || fail "F11 again: the client is $client, not $maximised"
echo "ok: Alt+Enter and F11 toggle fullscreen and back"
xdotool keydown 4
sleep 0.3
xdotool keyup 4
expect_exit "the 4 key after fullscreen"

grep -q 'PerMonitorV2' "$game" || fail "the manifest declares no per-monitor DPI awareness"
echo "ok: the manifest declares per-monitor DPI awareness"
