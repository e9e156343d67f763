#!/bin/sh
# Synthesises a short Ogg Vorbis music file:
#   scripts/make-music.sh OUT.ogg [SECONDS [BPM [FIRST_BEAT_MS]]]
# A chord that changes every second, so that a listener hears the demo's
# rhythm and a test can tell music from silence. With BPM (whole beats per
# minute, or a name ending in -BPMbpm.ogg, such as flock-120bpm.ogg), a drum
# beats on every beat from FIRST_BEAT_MS (default 0) on; the first beat of a
# bar is louder. BPM click (CLICK_BPM) gives a bare click track instead, for
# tests of beat finding: 20 ms of 1 kHz on every beat, silence between.
# A name that starts with "showcase" (showcase.ogg) gets the showcase's own
# composed minute of music instead (scripts/make-showcase-music.sh); SECONDS
# and BPM do not apply to it.
set -eu
out=$1
case "$(basename "$out")" in
    showcase*.ogg) exec "$(dirname "$0")/make-showcase-music.sh" "$out" ;;
esac
# sox dithers with random noise unless asked to repeat itself: the same
# arguments give the same music, so what a test finds in it stays put.
export SOX_OPTS="${SOX_OPTS:-} -R"
seconds=${2:-6}
bpm=${3:-}
first_ms=${4:-0}
if [ -z "$bpm" ]; then
    bpm=$(basename "$out" | sed -n 's/.*-\([0-9][0-9]*\)bpm\.ogg$/\1/p')
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chord() {
    sox -n -r 44100 -c 2 -b 16 -e signed-integer "$1" \
        synth "$seconds" sine 220-440 sine 330 sine 440 tremolo 2 40 vol "$2"
}
# One short burst per beat: a square wave at the beat's rate, 1/duty of each
# beat long, gating a tone; sox makes it in one pass, so no beat drifts.
beats() {
    rate=$(echo "$1" | awk '{ printf "%.9f", $1 / 60 }')
    sox -n -r 44100 -c 2 -b 16 -e signed-integer "$4" \
        synth "$seconds" sine "$2" synth square amod "$rate" 0 0 "$3" \
        pad "$(awk "BEGIN { printf \"%.6f\", $first_ms / 1000 }")" trim 0 "$seconds"
}
case "$bpm" in
    "")
        chord "$scratch/music.wav" 0.5 ;;
    click*)
        tempo=${bpm#click}
        beats "$tempo" 1000 4 "$scratch/music.wav" ;;
    *)
        chord "$scratch/chord.wav" 0.3
        beats "$bpm" 70 12 "$scratch/drum.wav"
        # The first of every four beats an octave higher on top, for the bar.
        bars=$(awk "BEGIN { printf \"%.9f\", $bpm / 4 }")
        beats "$bars" 140 6 "$scratch/bar.wav"
        sox -m -v 0.45 "$scratch/chord.wav" -v 0.45 "$scratch/drum.wav" \
            -v 0.25 "$scratch/bar.wav" "$scratch/music.wav" norm -1 ;;
esac
oggenc -Q -q 2 -o "$out" "$scratch/music.wav"
