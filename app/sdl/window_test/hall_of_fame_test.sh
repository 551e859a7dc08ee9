#!/usr/bin/env bash
# The hall of fame of the real game in a real X window on a private Xvfb
# display: three games played by keys are kept in a store of the test's own,
# printed in order by --scores and proved by the replay tool; H shows the table
# in the title without its keys reaching the game or the recording; the next
# start keeps the name and starts the title from the best, which a game
# started after the title has shown it proves by replaying exactly.
# Usage: hall_of_fame_test.sh DRELK REPLAY WORK_DIR
set -uo pipefail
drelk=$1
replay=$2
mkdir -p "$3" && work=$(mktemp -d "$3/run.XXXXXX") || exit 1
export XDG_DATA_HOME=$work/data

source "$(dirname "$0")/game_display.sh"
fail() {
    echo "hall of fame test: $*" >&2
    exit 1
}

start_private_display

focus_game_window() {
    timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null
}

# Starts the game with the arguments and waits for its window and the focus.
start_game() {
    "$drelk" "${@:2}" >"$work/$1.out" 2>&1 &
    game_pid=$!
    window=$(find_game_window)
    [[ -n $window ]] || fail "$1: no window named toviwin appeared"
    within 30 focus_game_window || fail "$1: the window took no focus"
    sleep 1
}

# A game from the title: thrust for the given seconds, then abandon it (P, the
# pad star's alias, held while the main row's minus is pressed).
play_game() {
    xdotool key Escape
    sleep 0.7
    xdotool keydown 1 && sleep "$1" && xdotool keyup 1
    sleep 0.3
    xdotool keydown p && sleep 0.2 && xdotool key minus && sleep 0.2 && xdotool keyup p
    sleep 1
}

quit_game() {
    xdotool keydown 4 && sleep 0.3 && xdotool keyup 4
    expect_exit "$1"
}

entries() {
    find "$XDG_DATA_HOME/drelk/hall-of-fame" -name '*.run' | sort
}

header() {  # header FILE KEY: the value of a header line
    sed -n "s/^#! $2: //p" "$1"
}

start_game first --name ada --record "$work/first.txt"
play_game 0.4
play_game 1.6
play_game 1.0
# The table over the picture, closed by Escape, which starts nothing.
xdotool key h
sleep 1
xdotool key Escape
sleep 1
quit_game first

grep -q ' h$' "$work/first.txt" && fail "the H key reached the recording: $(grep ' h$' "$work/first.txt")"
[[ $(grep -c '^[0-9]* up escape$' "$work/first.txt") -eq 3 ]] ||
    fail "the recording holds not the three starts: $(grep escape "$work/first.txt" | tr '\n' ' ')"
[[ $(entries | wc -l) -eq 3 ]] || fail "the store holds not three entries: $(entries)"

# Each entry replays to the score and height its header states, at its end frame.
for entry in $(entries); do
    read -r start end score height <<<"$(header "$entry" game)"
    [[ $(header "$entry" player) == ada ]] || fail "$entry: not ada's"
    "$replay" --verify --input "$entry" >/dev/null || fail "$entry: not verified"
    "$replay" --input "$entry" --frames $((end + 1)) --trace "$work/entry.trace" || fail "$entry: no replay"
    last=$(tail -n1 "$work/entry.trace")
    [[ $last == *" score=$score "* && $last == *" height=$height "* ]] ||
        fail "$entry: the replay ends with '$last', the header says $score and $height"
done

"$drelk" --scores >"$work/scores.txt" 2>&1 || fail "--scores failed: $(cat "$work/scores.txt")"
[[ $(grep -c ' ada  *verified$' "$work/scores.txt") -eq 3 ]] || fail "--scores printed: $(cat "$work/scores.txt")"
sort -k2,2nr -k3,3nr -s <(tail -n +2 "$work/scores.txt") | cmp -s - <(tail -n +2 "$work/scores.txt") ||
    fail "--scores is not in order: $(cat "$work/scores.txt")"
best=$(awk 'NR == 2 { print $2, $3 }' "$work/scores.txt")

# The next start: the title starts from the best. The game starts after the
# title has shown the best scores (in view from frame 616), so its replay,
# which starts from the header's best, proves the title had the same.
start_game second
sleep 26
play_game 1.0
quit_game second
latest=$(entries | xargs grep -l "^#! start-best: $best\$" | head -n1)
[[ -n $latest ]] || fail "no entry of the second start records the best $best: $(entries | xargs grep -h start-best)"
[[ $(header "$latest" player) == ada ]] || fail "the second start forgot the name"
"$replay" --verify --input "$latest" >"$work/verdict.txt" || fail "the second start's game: $(cat "$work/verdict.txt")"
echo "hall of fame test: passed (best $best)"
