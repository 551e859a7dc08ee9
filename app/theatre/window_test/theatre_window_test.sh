#!/usr/bin/env bash
# The theatre in a real window: --watch RUN --at N then F12 gives the replay
# tool's picture of frame N; three steps forward and one back then F12 give
# frame N + 2; T takes over after frame N + 2 and the recording of the game
# that goes on replays the watched run through that frame.
# Usage: theatre_window_test.sh DRELK REPLAY RUN WORK_DIR [LAUNCH...]
# LAUNCH (a wine session's runner) starts the game and the replay tool when
# given, on the session's display; without it the script starts its own Xvfb.
set -uo pipefail
drelk=$1
replay=$2
run=$3
mkdir -p "$4" && work=$(mktemp -d "$4/run.XXXXXX") || exit 1
shift 4
launch=("$@")

source "$(dirname "$0")/../../sdl/window_test/game_display.sh"
fail() {
    echo "theatre window test: $*" >&2
    exit 1
}
((${#launch[@]})) || start_private_display

export HOME=$work/home XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME/shots" "$XDG_CONFIG_HOME"
echo 'XDG_PICTURES_DIR="$HOME/shots"' >"$XDG_CONFIG_HOME/user-dirs.dirs"
shots=$HOME/shots
# The Windows game saves its pictures in the wine user's pictures folder.
[[ -n ${THEATRE_SHOTS:-} ]] && shots=$THEATRE_SHOTS

frame=4000
shot_count() {
    local files=("$shots"/drelk-*.png)
    [[ -e ${files[0]} ]] && echo ${#files[@]} || echo 0
}
newest_shot() {
    ls -t "$shots"/drelk-*.png | head -n1
}
# The newest screenshot is the replay tool's picture after FRAMES frames.
same_as_replay() {
    "${launch[@]}" "$replay" --input "$run" --frames "$1" --png "$work/replay-$1.png" || fail "the replay tool failed"
    cmp -s "$(newest_shot)" "$work/replay-$1.png" ||
        fail "$2: the screenshot is not the replay's frame $(($1 - 1))"
}
shots_before=$(shot_count)
has_shots() {
    (($(shot_count) >= shots_before + $1))
}

"${launch[@]}" "$drelk" --watch "$run" --at $frame --record "$work/taken.txt" >"$work/game.out" 2>&1 &
game_pid=$!
window=$(find_game_window)
[[ -n $window ]] || fail "no window named toviwin appeared"
within 30 timeout 10 xdotool windowfocus --sync "$window" || fail "the window took no focus"
# Wine makes a window active on a click in it; the theatre takes no clicks.
xdotool mousemove --window "$window" 160 120 click 1

xdotool key F12
within 60 has_shots 1 || fail "F12 saved no picture"
same_as_replay $((frame + 1)) "--at $frame"

# One second between screenshots: their names carry the time to the second.
sleep 1
xdotool key Right Right Right Left F12
within 60 has_shots 2 || fail "the second F12 saved no picture"
same_as_replay $((frame + 3)) "three steps forward and one back"

# Take over, then quit with the game's own quit key.
xdotool key t
sleep 1
xdotool keydown 4 && sleep 0.3 && xdotool keyup 4
within 60 game_ended || fail "the game did not end after the quit key"
wait "$game_pid"
code=$?
game_pid=""
[[ $code -eq 0 ]] || fail "exit code $code after the take-over"
[[ -f $work/taken.txt ]] || fail "the taken-over run was not recorded: $(cat "$work/game.out")"

taken=$((frame + 2))
"${launch[@]}" "$replay" --input "$run" --frames $((taken + 1)) --trace "$work/watched.trace" ||
    fail "the replay tool failed"
"${launch[@]}" "$replay" --input "$work/taken.txt" --frames $((taken + 1)) --trace "$work/taken.trace" ||
    fail "the replay tool failed on the recording"
cmp -s "$work/watched.trace" "$work/taken.trace" ||
    fail "the recording's replay differs from the watched run through frame $taken"
# The recording goes on past the take-over: the frames the player played.
ran=$(sed -n 's/^# \([0-9]*\) frames ran.*/\1/p' "$work/taken.txt")
((ran > taken + 1)) || fail "the recording holds $ran frames, no more than the watched ones"
echo "theatre window test: passed"
