#!/usr/bin/env bash
# Runs every benchmark program of a build folder, one after the other.
set -euo pipefail
build=${1:-build/release}
shopt -s nullglob
found=0
for bench in "$build"/bench/*_bench; do
    [[ -x "$bench" ]] || continue
    found=1
    echo "== $(basename "$bench")"
    "$bench" --benchmark_counters_tabular=true
done
[[ $found -eq 1 ]] || { echo "no benchmarks in $build/bench" >&2; exit 1; }
