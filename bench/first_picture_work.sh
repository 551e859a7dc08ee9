#!/usr/bin/env bash
# The work the Linux game does from its start to its first picture, counted in
# instructions by callgrind, which gives the same count whatever else the
# machine is doing: the whole, then its main parts. The count stops where the
# window is shown, right before the first picture goes to it. The game runs
# in an Xvfb display of its own, without sound output (as bench/window_figures.sh).
# A measurement, not a test.
# Usage: bench/first_picture_work.sh DRELK
set -uo pipefail
drelk=$1
work=$(mktemp -d)
fail() {
    echo "first_picture_work: $*" >&2
    exit 1
}
source "$(dirname "$0")/../app/sdl/window_test/game_display.sh"
start_private_display
export SDL_AUDIODRIVER=dummy

valgrind --tool=callgrind --dump-before=SDL_ShowWindow --callgrind-out-file="$work/profile" \
    "$drelk" 2>"$work/valgrind.log" &
game_pid=$!
# The first dump is written when the window is about to be shown.
within 300 test -s "$work/profile.1" || fail "no profile; valgrind said: $(cat "$work/valgrind.log")"
sleep 1
kill "$game_pid" 2>/dev/null
wait "$game_pid" 2>/dev/null
game_pid=""

total=$(awk '/^summary:/ { print $2 }' "$work/profile.1")
callgrind_annotate --inclusive=yes --threshold=100 "$work/profile.1" 2>/dev/null >"$work/inclusive"
# part LABEL FUNCTION: the instructions spent in FUNCTION and what it called.
part() {
    awk -v label="$1" -v fn=":$2 " -v total="$total" '
        index($0, fn) && !done {
            gsub(",", "", $1)
            printf "  %-42s %6.1f M  %4.1f %%\n", label, $1 / 1e6, 100 * $1 / total
            done = 1
        }' "$work/inclusive"
}
printf "start to first picture: %.1f M instructions\n" "$(awk -v t="$total" 'BEGIN { print t / 1e6 }')"
part "loading and linking the libraries" _dl_start
part "the libraries' initialisers" _dl_init
part "SDL's video (X connection, input method)" SDL_Init
part "SDL's game controllers and audio" SDL_InitSubSystem
part "the overlay font (fontconfig, SDL2_ttf)" "SdlOpenOverlayFont()"
part "of which fontconfig's configuration" FcInitLoadConfigAndFonts
part "the audio device" "AudioDeviceOpen()"
part "the engine and the game" "GameApp::GameApp(WindowDesc const&)"
