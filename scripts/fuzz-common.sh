# Shared by the fuzz scripts: sourced, not run.
#   fuzz_arguments SCRIPT ARGS...  checks "SECONDS [BUILD_DIR]" and sets
#                                  seconds, root and build (default
#                                  build-fuzz)
#   fuzz_build BUILD_DIR TARGET    configures BUILD_DIR for libFuzzer with
#                                  clang, ASan and UBSan and builds TARGET
#   fuzz_run BINARY SECONDS CORPUS ARTIFACTS [LIBFUZZER OPTIONS...]
#                                  fuzzes from CORPUS; fails on a crash, a
#                                  leak, a timeout or undefined behaviour and
#                                  keeps the input that caused it in ARTIFACTS

fuzz_build() {
    local build=$1 target=$2 cc cxx
    if command -v clang++ > /dev/null; then
        cc=clang cxx=clang++
    else
        cc=clang-14 cxx=clang++-14
    fi
    mkdir -p "$build"
    CC=$cc CXX=$cxx cmake -S "$root" -B "$build" -G Ninja -DMORVEX_FUZZ=ON \
        -DMORVEX_TESTS=OFF -DMORVEX_BENCHMARKS=OFF > "$build/configure.log" 2>&1 ||
        { cat "$build/configure.log" >&2; return 1; }
    ninja -C "$build" -j2 "$target"
}

fuzz_run() {
    local binary=$1 seconds=$2 corpus=$3 artifacts=$4
    shift 4
    mkdir -p "$artifacts"
    # Undefined behaviour stops the run like a crash does.
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=detect_leaks=1 \
        "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" "$@" "$corpus"
}

fuzz_arguments() {
    local script=$1
    shift
    if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
        echo "usage: $script SECONDS [BUILD_DIR]" >&2
        exit 2
    fi
    seconds=$1
    root=$(cd "$(dirname "$script")/.." && pwd)
    build=${2:-$root/build-fuzz}
}
