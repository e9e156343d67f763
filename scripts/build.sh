#!/bin/sh
# Configures and builds one build tree, everything in it, the tests and the
# benchmarks included: scripts/build.sh DIR [CMAKE OPTIONS...]
# (later options win, so a caller can leave the benchmarks out again). A
# tree that scripts/run-demo.sh configured without them gets them back.
set -eu
cd "$(dirname "$0")/.."
dir=$1
shift
cmake -S . -B "$dir" -G Ninja -DMORVEX_TESTS=ON -DMORVEX_BENCHMARKS=ON "$@"
ninja -C "$dir"
