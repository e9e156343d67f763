#!/bin/bash
# Fuzzes the demo description loader for SECONDS seconds.
#   scripts/fuzz-loader.sh SECONDS [BUILD_DIR]
# Builds fuzz_load_demo with clang, libFuzzer, ASan and UBSan in BUILD_DIR
# (default build-fuzz), runs it from a scratch copy of the seed corpus and
# fails when it finds a crash, a leak, a timeout or undefined behaviour; the
# input that caused it is kept in BUILD_DIR/fuzz-artifacts.
set -euo pipefail

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
    echo "usage: $0 SECONDS [BUILD_DIR]" >&2
    exit 2
fi
seconds=$1
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build-fuzz}

if command -v clang++ > /dev/null; then
    cc=clang cxx=clang++
else
    cc=clang-14 cxx=clang++-14
fi

mkdir -p "$build"
CC=$cc CXX=$cxx cmake -S "$root" -B "$build" -G Ninja -DMORVEX_FUZZ=ON \
    -DMORVEX_TESTS=OFF -DMORVEX_BENCHMARKS=OFF > "$build/configure.log" 2>&1 ||
    { cat "$build/configure.log" >&2; exit 1; }
ninja -C "$build" -j2 fuzz_load_demo

corpus=$(mktemp -d "${TMPDIR:-/tmp}/corpus_load_demo.XXXXXX")
trap 'rm -rf "$corpus"' EXIT
cp "$root"/tests/fuzz/corpus_load_demo/* "$corpus"/
mkdir -p "$build/fuzz-artifacts"

# Undefined behaviour stops the run like a crash does.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=detect_leaks=1
"$build/tests/fuzz/fuzz_load_demo" -max_total_time="$seconds" -timeout=10 \
    -max_len=8192 -rss_limit_mb=2048 -print_final_stats=1 \
    -dict="$root/tests/fuzz/load_demo.dict" \
    -artifact_prefix="$build/fuzz-artifacts/" "$corpus"
