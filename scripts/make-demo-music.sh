#!/bin/bash
# Composes music like a demo's at a given tempo, for measuring how well
# beats are found, and writes it as Ogg Vorbis:
#   scripts/make-demo-music.sh OUT.ogg BPM [SECONDS]
# SECONDS (default 180) is rounded to whole bars of four beats; at least 24
# bars are made. Beat 0 is at 0 s and every beat lies exactly on the grid:
# the sounds are made at a sample rate where a beat is a whole number of
# samples (BPM x k samples a second, 60 x k a beat), and the mix is then
# resampled to 44100 Hz. A kick, a snare, hi-hats, a pad, a bass and an
# arpeggio in sections that a demo would follow:
#   3 bars        silence
#   4 bars        the pad alone
#   4 bars        the kick comes in, with hi-hats on every eighth
#   until halfway the groove: a snare on beats 2 and 4, a bass on the
#                 offbeats, the arpeggio in its second half
#   8 bars        the break: the pad and the arpeggio alone
#   1 bar         silence
#   until 4 bars  the drop: everything
#   before the end
#   4 bars        the outro: the pad and the arpeggio, fading
set -euo pipefail
# sox dithers with random noise unless asked to repeat itself: the same
# arguments give the same music, so the measures stay put from run to run.
export SOX_OPTS="${SOX_OPTS:-} -R"
out=$1
bpm=$2
seconds=${3:-180}
s=$(mktemp -d)
trap 'rm -rf "$s"' EXIT

per_beat=$((48000 / bpm))
RATE=$((bpm * per_beat))
BEAT=$((60 * per_beat))   # samples
EIGHTH=$((BEAT / 2))
SIXTEENTH=$((BEAT / 4))
BAR=$((4 * BEAT))
BARS=$(awk "BEGIN { b = int($seconds * $bpm / 240 + 0.5); print (b < 24 ? 24 : b) }")

# The rate goes before -n: it is the rate the sounds are made at, not one
# they are converted to afterwards.
gen() {
    local file=$1
    shift
    sox -r "$RATE" -c 1 -n -b 16 -e signed-integer "$file" "$@"
}

# Exactly n samples of file: cut, or padded with silence at the end.
fit() {
    local have
    have=$(soxi -s "$1")
    if [ "$have" -ge "$3" ]; then
        sox "$1" "$2" trim 0 "$3s"
    else
        sox "$1" "$2" pad 0 "$(($3 - have))s"
    fi
}

# file made of the same piece n times.
repeat() {
    local piece=$1 times=$2 file=$3
    sox $(for _ in $(seq "$times"); do echo "$piece"; done) "$file"
}

# ---- One beat of each drum.
gen "$s/kick.raw.wav" synth 0.3 sine 150:45 fade l 0.001 0.3 0.27 vol 0.9
fit "$s/kick.raw.wav" "$s/kick.wav" "$BEAT"
gen "$s/snare.raw.wav" synth 0.18 whitenoise synth 0.18 sine mix 190 gain -4 \
    bandpass 1800 0.8q fade l 0.001 0.18 0.16 vol 0.9
fit "$s/snare.raw.wav" "$s/snare.wav" "$BEAT"
gen "$s/rest.wav" trim 0 "${BEAT}s"
# Hi-hats on both eighths of a beat, the offbeat one open and louder.
gen "$s/hat-closed.raw.wav" synth 0.03 whitenoise gain -3 highpass 8000 fade l 0 0.03 0.025 vol 0.25
gen "$s/hat-open.raw.wav" synth 0.12 whitenoise gain -3 highpass 6500 fade l 0 0.12 0.1 vol 0.4
fit "$s/hat-closed.raw.wav" "$s/hat-closed.wav" "$EIGHTH"
fit "$s/hat-open.raw.wav" "$s/hat-open.wav" "$EIGHTH"
sox "$s/hat-closed.wav" "$s/hat-open.wav" "$s/hat.wav"

# ---- The chords (D minor - B flat - F - C, one a bar): pad, bass, arpeggio.
chords=(dm bb f c)
pad_notes=("146.83 174.61 220" "116.54 146.83 174.61" "174.61 220 261.63" "130.81 164.81 196")
bass_note=(73.42 58.27 87.31 65.41)
arp_notes=("293.66 349.23 440 587.33" "233.08 293.66 349.23 466.16" "349.23 440 523.25 698.46"
           "261.63 329.63 392 523.25")
bar_seconds=$(awk "BEGIN { printf \"%.6f\", $BAR / $RATE }")
for k in 0 1 2 3; do
    name=${chords[$k]}
    tones=()
    for f in ${pad_notes[$k]}; do
        tones+=(sawtooth "$f" sawtooth "$(awk "BEGIN { print $f * 1.005 }")")
    done
    # A soft attack: the pad changes chord on the bar without a sharp edge.
    gen "$s/pad-$name.raw.wav" synth "$bar_seconds" "${tones[@]}" gain -8 lowpass 1200 \
        fade h 0.15 "$bar_seconds" 0.1 vol 0.3
    fit "$s/pad-$name.raw.wav" "$s/pad-$name.wav" "$BAR"
    # The bass: a rest, then the root, on each beat.
    gen "$s/bass-$name.raw.wav" synth 0.16 sawtooth "${bass_note[$k]}" gain -6 lowpass 400 \
        fade l 0.004 0.16 0.12 vol 0.8
    fit "$s/bass-$name.raw.wav" "$s/bass-$name.note.wav" "$EIGHTH"
    gen "$s/bass-rest.wav" trim 0 "${EIGHTH}s"
    sox "$s/bass-rest.wav" "$s/bass-$name.note.wav" "$s/bass-$name.beat.wav"
    repeat "$s/bass-$name.beat.wav" 4 "$s/bass-$name.wav"
    # Sixteenths up and down the chord.
    read -r -a arp <<< "${arp_notes[$k]}"
    notes=()
    for i in 0 1 2 3 2 1 0 1; do
        note="$s/arp-$name-$i.wav"
        if [ ! -f "$note" ]; then
            gen "$s/arp.raw.wav" synth 0.09 square "${arp[$i]}" gain -8 lowpass 3000 \
                fade l 0.002 0.09 0.08 vol 0.25
            fit "$s/arp.raw.wav" "$note" "$SIXTEENTH"
        fi
        notes+=("$note")
    done
    sox "${notes[@]}" "${notes[@]}" "$s/arp-$name.wav"
done

# ---- Bars of the drums.
repeat "$s/kick.wav" 4 "$s/kicks.wav"
repeat "$s/hat.wav" 4 "$s/hats.wav"
sox "$s/rest.wav" "$s/snare.wav" "$s/rest.wav" "$s/snare.wav" "$s/snares.wav"
gen "$s/restbar.wav" trim 0 "${BAR}s"

# ---- The sections, bar by bar (b from 0).
half=$((BARS / 2))
section() {
    local b=$1
    if [ "$b" -lt 3 ]; then echo silence
    elif [ "$b" -lt 7 ]; then echo intro
    elif [ "$b" -lt 11 ]; then echo kick
    elif [ "$b" -lt "$half" ]; then echo groove
    elif [ "$b" -lt $((half + 8)) ]; then echo break
    elif [ "$b" -lt $((half + 9)) ]; then echo silence
    elif [ "$b" -lt $((BARS - 4)) ]; then echo drop
    else echo outro
    fi
}

declare -a pad bass arps kicks hats snares
rest=$s/restbar.wav
for b in $(seq 0 $((BARS - 1))); do
    name=${chords[$((b % 4))]}
    part=$(section "$b")
    case $part in
        silence) pad+=("$rest") ;;
        *) pad+=("$s/pad-$name.wav") ;;
    esac
    case $part in
        kick|groove|drop) kicks+=("$s/kicks.wav"); hats+=("$s/hats.wav") ;;
        *) kicks+=("$rest"); hats+=("$rest") ;;
    esac
    case $part in
        groove|drop) snares+=("$s/snares.wav"); bass+=("$s/bass-$name.wav") ;;
        *) snares+=("$rest"); bass+=("$rest") ;;
    esac
    if [ "$part" = break ] || [ "$part" = drop ] || [ "$part" = outro ] ||
        { [ "$part" = groove ] && [ "$b" -ge $(((11 + half) / 2)) ]; }; then
        arps+=("$s/arp-$name.wav")
    else
        arps+=("$rest")
    fi
done

sox "${pad[@]}" "$s/pad.wav"
sox "${bass[@]}" "$s/bass.wav"
sox "${arps[@]}" "$s/arps.wav"
sox "${kicks[@]}" "$s/kicks-track.wav"
sox "${hats[@]}" "$s/hats-track.wav"
sox "${snares[@]}" "$s/snares-track.wav"
outro_seconds=$(awk "BEGIN { printf \"%.6f\", 4 * $bar_seconds }")
sox -m -v 0.35 "$s/pad.wav" -v 0.45 "$s/bass.wav" -v 0.3 "$s/arps.wav" \
    -v 0.8 "$s/kicks-track.wav" -v 0.3 "$s/hats-track.wav" -v 0.45 "$s/snares-track.wav" \
    "$s/mix.wav" fade t 0 -0 "$outro_seconds" norm -1
sox "$s/mix.wav" -r 44100 -c 2 "$s/music.wav"
oggenc -Q -q 3 -o "$out" "$s/music.wav"
