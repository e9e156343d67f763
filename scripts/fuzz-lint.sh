#!/bin/bash
# Fuzzes the description linter (morvex-lint's checks) for SECONDS seconds.
#   scripts/fuzz-lint.sh SECONDS [BUILD_DIR]
# Builds fuzz_lint_description with clang, libFuzzer, ASan and UBSan in
# BUILD_DIR (default build-fuzz), runs it from a scratch copy of the demo
# loader's seed corpus and fails when it finds a crash, a leak, a timeout or
# undefined behaviour; the input that caused it is kept in
# BUILD_DIR/fuzz-artifacts. The linter loads no library and no music here.
set -euo pipefail

source "$(dirname "$0")/fuzz-common.sh"
fuzz_arguments "$0" "$@"

fuzz_build "$build" fuzz_lint_description

corpus=$(mktemp -d "${TMPDIR:-/tmp}/corpus_lint_description.XXXXXX")
trap 'rm -rf "$corpus"' EXIT
cp "$root"/tests/fuzz/corpus_load_demo/* "$corpus"/

fuzz_run "$build/tests/fuzz/fuzz_lint_description" "$seconds" "$corpus" \
    "$build/fuzz-artifacts" -max_len=8192 -dict="$root/tests/fuzz/load_demo.dict"
