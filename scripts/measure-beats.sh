#!/bin/bash
# Measures how well Flock finds the beats of music like a demo's, and prints
# the table that the README shows:
#   scripts/measure-beats.sh [BUILD_DIR [SECONDS]]
# The music (scripts/make-demo-music.sh at 92, 120, 128, 140 and 174 BPM,
# SECONDS long, default 180) is made once into BUILD_DIR/demo-music and made
# again only when the composing script changes.
#   scripts/measure-beats.sh --music-only DIR [SECONDS]
# only makes the music into DIR (the tests' fixture does this).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tempi=(92 120 128 140 174)

music_only=false
if [ "${1:-}" = --music-only ]; then
    music_only=true
    shift
    dir=$1
else
    build=${1:-$root/build}
    dir=$build/demo-music
fi
seconds=${2:-180}
composer=$root/scripts/make-demo-music.sh
mkdir -p "$dir"

files=()
for bpm in "${tempi[@]}"; do
    music=$dir/demo-${bpm}bpm-${seconds}s.ogg
    if [ ! -f "$music" ] || [ "$composer" -nt "$music" ]; then
        # Made aside and moved in place: an interrupted run leaves no
        # half-made file to be taken for a finished one.
        "$composer" "$music.part.ogg" "$bpm" "$seconds"
        mv "$music.part.ogg" "$music"
    fi
    files+=("$music" "$bpm")
done
if [ "$music_only" = true ]; then
    exit 0
fi
measure=$build/tests/flock/measure_beats
if [ ! -x "$measure" ]; then
    echo "measure-beats.sh: $measure is not built (ninja -C $build measure_beats)" >&2
    exit 1
fi
"$measure" "${files[@]}"
