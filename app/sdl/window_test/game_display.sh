# The game in a private X server, for the test scripts that source this file.
# They define fail MESSAGE, set work to their work folder and game_pid to the
# game they start; this file stops the game and the server when the script
# exits, and removes the work folder when it succeeded (a failed run keeps its
# pictures to look at).
# Every wait is for a condition, bounded by a generous time rather than a
# count of tries, so that a loaded machine only makes the tests slower.
xvfb_pid=""
game_pid=""
cleanup() {
    local status=$?
    [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    [[ $status -eq 0 ]] && rm -rf "$work"
}
trap cleanup EXIT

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

# Starts Xvfb of 1920 x 1080 with the given extra arguments (replacing one this
# script started before) on a display number it picks itself, and points the
# game there.
start_private_display() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp "$@" 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    within 30 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n1 "$work/display")"
    unset WAYLAND_DISPLAY SDL_AUDIODRIVER
    # The game is to be quiet without a sound card. Where the machine has one,
    # it would play through it: it is kept silent, and that goes unchecked.
    if compgen -G '/dev/snd/pcmC*p' >/dev/null; then
        echo "this machine has a sound card; the game runs without sound"
        export SDL_AUDIODRIVER=dummy
    fi
}

game_ended() {
    ! kill -0 "$game_pid" 2>/dev/null
}

# Waits up to 30 seconds for the game to end and checks its exit code and
# that it wrote nothing to $work/NAME.out.
expect_exit() {
    within 30 game_ended || fail "$1: the game is still running"
    wait "$game_pid"
    local code=$?
    game_pid=""
    [[ $code -eq 0 ]] || fail "$1: exit code $code, expected 0"
    [[ ! -s $work/$1.out ]] || fail "$1: the game wrote: $(cat "$work/$1.out")"
}

# Prints the id of the game's visible window once the same one is found twice
# in a row, or nothing when none appears within 60 seconds. A search fails
# while another window goes away (xdotool stops at the X error), and SDL
# replaces the first window it shows when it sets up the window's picture, so
# one search is not enough (and a test that can, looks once the picture shows).
find_game_window() {
    local window="" found="" end=$((SECONDS + 60))
    while ((SECONDS < end)); do
        found=$(xdotool search --onlyvisible --name '^toviwin$' 2>/dev/null | tail -n1)
        [[ -n $found && $found == "$window" ]] && break
        window=$found
        sleep 0.25
    done
    [[ -n $found && $found == "$window" ]] && echo "$window"
}
