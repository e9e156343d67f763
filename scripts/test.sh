#!/bin/bash
# Installs what is needed, builds, and runs every test: the optimised build's
# tests (those that need a display under Xvfb), short fuzzing runs of the
# demo loader, the description linter and the font loader, and the whole test suite again built
# with AddressSanitizer and UndefinedBehaviorSanitizer. Fails when anything
# fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/install-deps.sh

# Every test that needs a display gets its own X server.
run_ctest() {
    local dir=$1
    (cd "$dir" && ctest --output-on-failure -j2 --timeout 600 -LE xvfb)
    (cd "$dir" && xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
        ctest --output-on-failure --timeout 600 -L xvfb)
}

echo "=== optimised build and tests"
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_ctest build

echo "=== fuzzing the demo loader for 60 seconds"
scripts/fuzz-loader.sh 60

echo "=== fuzzing the description linter for 60 seconds"
scripts/fuzz-lint.sh 60

echo "=== fuzzing the font loader for 60 seconds"
scripts/fuzz-font.sh 60

echo "=== fuzzing the sync editor's command reader for 30 seconds"
scripts/fuzz-sync.sh 30

echo "=== AddressSanitizer and UndefinedBehaviorSanitizer build and tests"
scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DMORVEX_SANITIZE=ON \
    -DMORVEX_BENCHMARKS=OFF
# intercept_tls_get_addr=0: this runtime's record of the threads' dynamic
# thread-local storage goes wrong with Debian 12's C library, and its leak
# check at exit then sometimes reads address 0xd20 and crashes ("Tracer
# caught signal 11"), ending a process with 1, as seen in a few of every ten
# split captures of three processes. Without it, that storage is still
# seen: the C library allocates it and points to it from each thread's
# static storage, which the check reads anyway.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run_ctest build-asan
