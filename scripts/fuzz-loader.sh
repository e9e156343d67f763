#!/bin/bash
# Fuzzes the demo description loader for SECONDS seconds.
#   scripts/fuzz-loader.sh SECONDS [BUILD_DIR]
# Builds fuzz_load_demo with clang, libFuzzer, ASan and UBSan in BUILD_DIR
# (default build-fuzz), runs it from a scratch copy of the seed corpus and
# fails when it finds a crash, a leak, a timeout or undefined behaviour; the
# input that caused it is kept in BUILD_DIR/fuzz-artifacts.
set -euo pipefail

source "$(dirname "$0")/fuzz-common.sh"
fuzz_arguments "$0" "$@"

fuzz_build "$build" fuzz_load_demo

corpus=$(mktemp -d "${TMPDIR:-/tmp}/corpus_load_demo.XXXXXX")
trap 'rm -rf "$corpus"' EXIT
cp "$root"/tests/fuzz/corpus_load_demo/* "$corpus"/

fuzz_run "$build/tests/fuzz/fuzz_load_demo" "$seconds" "$corpus" "$build/fuzz-artifacts" \
    -max_len=8192 -dict="$root/tests/fuzz/load_demo.dict"
