#!/usr/bin/env bash
# Runs every fuzzer of a build folder for the given number of seconds each,
# keeping what it finds in the build folder's corpus.
set -euo pipefail
build=${1:-build/asan}
seconds=${2:-60}
src=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
for fuzzer in "$build"/fuzz/*_fuzz; do
    [[ -x "$fuzzer" ]] || continue
    name=$(basename "$fuzzer")
    work="$build/fuzz/corpus/$name"
    mkdir -p "$work"
    seeds=()
    [[ -d "$src/fuzz/corpus/$name" ]] && seeds=("$src/fuzz/corpus/$name")
    echo "== $name for ${seconds}s"
    "$fuzzer" -max_total_time="$seconds" -timeout=10 "$work" "${seeds[@]}"
done
