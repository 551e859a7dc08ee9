#!/usr/bin/env bash
# Dropouts and latency of the Linux game's audio output against the mixing
# chunk size, with both cores kept busy. For each size, audio-probe plays a
# steady tone into a private PulseAudio server's null sink while parec records
# the sink's monitor; every run of 1 ms blocks of silence inside the recording
# is a dropout. The latency a chunk adds is its length at 16 kHz.
#
#   scripts/measure-audio-chunks.sh [SECONDS [CHUNK...]]   (default 15 s; 256 512 1024 2048)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/private_pulse.sh"
build=$root/build/release
seconds=${1:-15}
shift || true
chunks=("$@")
((${#chunks[@]})) || chunks=(256 512 1024 2048)

cmake --build "$build" --target audio-probe drelk-replay >/dev/null

load_pids=()
recorder_pid=
cleanup() {
    [[ -n $recorder_pid ]] && kill "$recorder_pid" 2>/dev/null
    if ((${#load_pids[@]})); then
        kill "${load_pids[@]}" 2>/dev/null
        wait "${load_pids[@]}" 2>/dev/null || true
    fi
    stop_pulse
    rm -f "${recording:-}"
}
trap cleanup EXIT

start_pulse
recording=$(mktemp --suffix=.raw)
# Two soaks keep both cores busy for the whole measurement.
for seed in 1 2; do
    "$build/tools/drelk-replay/drelk-replay" --random-input "$seed" --frames 2000000000 >/dev/null &
    load_pids+=($!)
done

printf '%-8s %-10s %-9s %s\n' chunk latency dropouts "their lengths (ms)"
for chunk in "${chunks[@]}"; do
    parec -d tovi_null.monitor --raw --format=s16le --rate=16000 --channels=1 >"$recording" &
    recorder_pid=$!
    sleep 1
    SDL_AUDIODRIVER=pulseaudio "$build/tools/audio-probe/audio-probe" "$seconds" "$chunk"
    sleep 1
    kill "$recorder_pid"
    wait "$recorder_pid" 2>/dev/null || true
    recorder_pid=
    od -An -v -td2 -w32 "$recording" | awk -v chunk="$chunk" '
        # One line is a 1 ms block of 16 samples; the tone fills every block
        # it plays in (its half period is 1 ms) to near 8000.
        {
            loud = 0
            for (i = 1; i <= NF; ++i) if ($i > 1000 || $i < -1000) loud = 1
            block[NR] = loud
        }
        END {
            first = 0; last = 0
            for (b = 1; b <= NR; ++b) if (block[b]) { if (!first) first = b; last = b }
            count = 0; lengths = ""; run = 0
            for (b = first; b <= last; ++b) {
                if (!block[b]) { ++run; continue }
                if (run) { ++count; lengths = lengths (lengths == "" ? "" : " ") run; run = 0 }
            }
            printf "%-8d %-10s %-9d %s\n", chunk, sprintf("%.0f ms", chunk / 16), count, lengths
        }'
done
