#!/bin/bash
# Fuzzes the sync editor's command reader for SECONDS seconds.
#   scripts/fuzz-sync.sh SECONDS [BUILD_DIR]
# Builds fuzz_sync_commands with clang, libFuzzer, ASan and UBSan in
# BUILD_DIR (default build-fuzz), runs it from a scratch copy of the seed
# corpus and fails when it finds a crash, a leak, a timeout or undefined
# behaviour; the input that caused it is kept in BUILD_DIR/fuzz-artifacts.
set -euo pipefail

source "$(dirname "$0")/fuzz-common.sh"
fuzz_arguments "$0" "$@"

fuzz_build "$build" fuzz_sync_commands

corpus=$(mktemp -d "${TMPDIR:-/tmp}/corpus_sync_commands.XXXXXX")
trap 'rm -rf "$corpus"' EXIT
cp "$root"/tests/fuzz/corpus_sync_commands/* "$corpus"/

fuzz_run "$build/tests/fuzz/fuzz_sync_commands" "$seconds" "$corpus" "$build/fuzz-artifacts" \
    -max_len=4096
