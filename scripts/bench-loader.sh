#!/bin/bash
# Benchmarks the demo description loader on a generated large description.
#   scripts/bench-loader.sh [BUILD_DIR]
# Builds load_demo_bench in Release in BUILD_DIR (default build-bench),
# generates the description into a scratch directory and runs each
# benchmark in a process of its own, so that each one's resident high-water
# mark (maxrss_MiB) is its own.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}

mkdir -p "$build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DMORVEX_TESTS=OFF -DMORVEX_BENCHMARKS=ON > "$build/configure.log" 2>&1 ||
    { cat "$build/configure.log" >&2; exit 1; }
ninja -C "$build" -j2 load_demo_bench

scratch=$(mktemp -d "${TMPDIR:-/tmp}/bench-loader.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
python3 "$root/scripts/gen-big-demo.py" "$scratch/big-demo.xml"
echo "description: $(stat -c %s "$scratch/big-demo.xml") bytes"

export MORVEX_BIG_DEMO="$scratch/big-demo.xml"
bench="$build/tests/bench/load_demo_bench"
echo "== repeated loads in one process (warm allocator): median and fastest of 8"
for benchmark in BM_XercesParseOnly BM_LoadDemo BM_ReadParsedDocument; do
    "$bench" --benchmark_filter="^$benchmark\$" --benchmark_repetitions=8 \
        --benchmark_report_aggregates_only=true 2>&1 | grep -E '^BM_.*_(median|min) '
done
# The player loads once per run: one iteration in a fresh process each.
echo "== one load per process, as the player does"
for benchmark in BM_XercesParseOnly BM_LoadDemo; do
    for run in 1 2 3; do
        "$bench" --benchmark_filter="^$benchmark\$" --benchmark_min_time=0.001 2>&1 |
            grep -E '^BM_'
    done
done
