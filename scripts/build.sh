#!/bin/sh
# Configures and builds one build tree: scripts/build.sh DIR [CMAKE OPTIONS...]
set -eu
cd "$(dirname "$0")/.."
dir=$1
shift
cmake -S . -B "$dir" -G Ninja "$@"
ninja -C "$dir"
