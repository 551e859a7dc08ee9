#!/usr/bin/env bash
# The real game in a real X window on a private Xvfb display, with --server
# pointing at a real drelk-server: a game played by keys is submitted while the
# game runs, one whose game-over screen shows at the quit as the program ends,
# and each line names the rank and the score and height that the replay of the
# same game (kept in the hall of fame) gives.
# Usage: score_server_test.sh DRELK DRELK_SERVER REPLAY WORK_DIR
set -uo pipefail
drelk=$1
server=$2
replay=$3
mkdir -p "$4" && work=$(mktemp -d "$4/run.XXXXXX") || exit 1
export XDG_DATA_HOME=$work/data

source "$(dirname "$0")/game_display.sh"
fail() {
    echo "score server test: $*" >&2
    exit 1
}
server_pid=""
# The server stops too; cleanup sees the script's own exit status.
trap 'status=$?; [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null; (exit $status); cleanup' EXIT

"$server" --host 127.0.0.1 --port 0 --data "$work/scores" --workers 1 >"$work/server.out" 2>"$work/server.log" &
server_pid=$!
within 120 grep -q 'listening on http://127.0.0.1:[0-9]*' "$work/server.out" ||
    fail "the server did not start: $(cat "$work/server.log")"
url=$(grep -o 'http://127.0.0.1:[0-9]*' "$work/server.out" | head -n1)

start_private_display
# Its lines in lines.txt; nothing on standard error (game.out).
"$drelk" --name ada --server "$url" >"$work/lines.txt" 2>"$work/game.out" &
game_pid=$!
window=$(find_game_window)
[[ -n $window ]] || fail "no window named toviwin appeared"
within 30 timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null || fail "the window took no focus"
sleep 1

# A game from the title: the exhaust turned down, bursts of thrust that climb.
climb() {
    xdotool key Escape
    sleep 0.7
    xdotool keydown Left && sleep 0.07 && xdotool keyup Left
    for _ in $(seq 24); do
        xdotool keydown 1 && sleep 0.2 && xdotool keyup 1 && sleep 0.13
    done
}

# The first game is abandoned (P held while the main row's minus is pressed);
# its line comes while the game still runs.
climb
xdotool keydown p && sleep 0.2 && xdotool key minus && sleep 0.2 && xdotool keyup p
within 120 grep -q . "$work/lines.txt" || fail "no line within two minutes of the first game's end"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its quit key: $(cat "$work/game.out")"

# The second falls to its crash, and the game quits while its game-over screen
# shows: it is submitted as the program ends, and its line comes before the end.
sleep 1
climb
sleep 10
xdotool keydown 4 && sleep 0.3 && xdotool keyup 4
expect_exit game

# The entries of the hall of fame are the same games, in the order played (the
# number after the program's id); the replay proves each.
mapfile -t entries < <(find "$XDG_DATA_HOME/drelk/hall-of-fame" -name '*.run' | sort -t- -k3n)
[[ ${#entries[@]} -eq 2 ]] || fail "the hall of fame holds not the two games: ${entries[*]}"
games=()
for entry in "${entries[@]}"; do
    "$replay" --verify --input "$entry" >/dev/null || fail "$entry: not verified by the replay"
    read -r _ _ score height <<<"$(sed -n 's/^#! game: //p' "$entry")"
    games+=("$score $height")
done
read -r score1 height1 <<<"${games[0]}"
read -r score2 height2 <<<"${games[1]}"
rank2=2
((score2 > score1 || (score2 == score1 && height2 > height1))) && rank2=1
expected="drelk: rank 1 at $url: score $score1, height $height1
drelk: rank $rank2 at $url: score $score2, height $height2"
[[ $(cat "$work/lines.txt") == "$expected" ]] || fail "the game printed '$(cat "$work/lines.txt")', not '$expected'"
echo "score server test: passed: $expected"
