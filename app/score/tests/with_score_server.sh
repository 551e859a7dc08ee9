#!/usr/bin/env bash
# Starts a drelk-server on 127.0.0.1 with a new SQLite store, makes the runs
# the client's test submits with the games the replay tool finds in them, and
# runs the test against the server (under wine for the Windows build).
#
#   with_score_server.sh DRELK-SERVER DRELK-REPLAY SCRIPTS_DIR TEST [EMULATOR...]
# Exit status 77 (skipped) when there is no server to test against.
set -uo pipefail
server=$1
replay=$2
scripts=$3
shift 3
[[ -x $server && -x $replay ]] || { echo "no drelk-server and drelk-replay at $server, $replay: skipped"; exit 77; }
work=$(mktemp -d) || exit 1
server_pid=""
finish() {
    local status=$?
    [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid"
    [[ $status -eq 0 ]] && rm -rf "$work"
}
trap finish EXIT
fail() {
    echo "with_score_server: $*" >&2
    exit 1
}

# The score and height of the last game in the run's frame trace that ended:
# from a frame of mode 2 to the next of mode 0 or 1.
last_finished_game() {
    "$replay" --input "$1" --trace - | awk '
        { for (i = 1; i <= NF; i++) { split($i, pair, "="); field[pair[1]] = pair[2] } }
        !playing && field["mode"] == 2 { playing = 1 }
        playing && (field["mode"] == 0 || field["mode"] == 1) { playing = 0; game = field["score"] " " field["height"] }
        END { if (game == "") exit 1; print game }'
}

# The ten-minute script through frame 11,315, after its best game has ended:
# a run whose last finished game scores. Its crash-and-restart script's game
# scores less; its title alone has no game.
awk '/^#/ || $1 <= 11315' "$scripts/play_10min.txt" >"$work/scoring.run"
cp "$scripts/golden_crash_restart.txt" "$work/lower.run"
cp "$scripts/golden_title.txt" "$work/no_game.run"
for run in scoring lower; do
    last_finished_game "$work/$run.run" >"$work/$run.game" || fail "the replay finds no finished game in $run.run"
done

"$server" --host 127.0.0.1 --port 0 --data "$work/store" --workers 2 --rate-limit 0 >"$work/server.out" \
    2>"$work/server.log" &
server_pid=$!
end=$((SECONDS + 120))
until grep -q 'listening on http://127.0.0.1:[0-9]*' "$work/server.out"; do
    ((SECONDS < end)) && kill -0 "$server_pid" 2>/dev/null || fail "the server did not start: $(cat "$work/server.log")"
    sleep 0.25
done
DRELK_TEST_SERVER=$(grep -o 'http://127.0.0.1:[0-9]*' "$work/server.out" | head -n1) DRELK_TEST_RUNS=$work "$@"
