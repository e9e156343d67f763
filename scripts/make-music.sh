#!/bin/sh
# Synthesises a short Ogg Vorbis music file: scripts/make-music.sh OUT.ogg [SECONDS]
# A chord that changes every second, so that a listener hears the demo's
# rhythm and a test can tell music from silence.
set -eu
out=$1
seconds=${2:-6}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
sox -n -r 44100 -c 2 -b 16 -e signed-integer "$scratch/music.wav" \
    synth "$seconds" sine 220-440 sine 330 sine 440 tremolo 2 40 vol 0.5
oggenc -Q -q 2 -o "$out" "$scratch/music.wav"
