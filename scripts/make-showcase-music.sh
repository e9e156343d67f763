#!/bin/bash
# Composes the showcase's music with sox and writes it as Ogg Vorbis:
#   scripts/make-showcase-music.sh OUT.ogg
# Sixty seconds at 128 beats per minute, 32 bars of A minor - F - C - G
# (one chord a bar), in sections of four bars that the showcase's scenes
# follow:
#   bars  1-4   0.0-7.5 s   intro: a pad alone, fading in
#   bars  5-8   7.5-15 s    the kick comes in, with hi-hats
#   bars  9-12  15-22.5 s   the groove: claps and a bass
#   bars 13-16  22.5-30 s   an arpeggio on top
#   bars 17-18  30-33.75 s  breakdown: the drums stop
#   bars 19-20  33.75-37.5  build-up: a snare roll and a riser
#   bars 21-28  37.5-52.5 s the drop: everything, brighter
#   bars 29-32  52.5-60 s   outro: the pad and the arpeggio fade out
# It is made at 48000 Hz, where a beat is exactly 22500 samples, so that
# no beat drifts however many are put end to end; the result is 44100 Hz
# stereo like the other music of the project.
set -euo pipefail
out=$1
s=$(mktemp -d)
trap 'rm -rf "$s"' EXIT

RATE=48000
BEAT=22500   # samples
BAR=90000
BARS=32

gen() {
    local file=$1
    shift
    sox -n -r "$RATE" -c 1 -b 16 -e signed-integer "$file" "$@"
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

# ---- Sounds of one beat.
gen "$s/kick.raw.wav" synth 0.28 sine 160:42 fade l 0.002 0.28 0.26 vol 0.8
fit "$s/kick.raw.wav" "$s/kick.wav" "$BEAT"
# A hi-hat on the offbeat: half a beat of silence first.
gen "$s/hat.raw.wav" synth 0.045 whitenoise gain -6 highpass 7000 fade l 0 0.045 0.04 vol 0.3
sox "$s/hat.raw.wav" "$s/hat.padded.wav" pad "$((BEAT / 2))s"
fit "$s/hat.padded.wav" "$s/hat.wav" "$BEAT"
gen "$s/clap.raw.wav" synth 0.16 pinknoise gain -6 bandpass 1400 1.2q fade l 0.001 0.16 0.15 vol 1.0
fit "$s/clap.raw.wav" "$s/clap.wav" "$BEAT"
gen "$s/rest.wav" trim 0 "${BEAT}s"
gen "$s/restbar.wav" trim 0 "${BAR}s"

# ---- The chords: pad voicing, bass note, arpeggio notes.
chord_name=(am f c g)
pad_notes=("220 261.63 329.63" "174.61 220 261.63" "196 261.63 329.63" "196 246.94 293.66")
bass_note=(110 87.31 130.81 98)
arp_notes=("440 523.25 659.25 880" "349.23 440 523.25 698.46" "392 523.25 659.25 783.99"
           "392 493.88 587.33 783.99")

for k in 0 1 2 3; do
    name=${chord_name[$k]}
    tones=()
    for f in ${pad_notes[$k]}; do
        # Two saw waves a little apart for each note: a slow beating chorus.
        tones+=(sawtooth "$f" sawtooth "$(awk "BEGIN { print $f * 1.006 }")")
    done
    for colour in dark bright; do
        cutoff=900
        [ "$colour" = bright ] && cutoff=2400
        gen "$s/pad-$name-$colour.raw.wav" synth 1.875 "${tones[@]}" \
            gain -6 lowpass "$cutoff" fade h 0.04 1.875 0.06 vol 0.3
        fit "$s/pad-$name-$colour.raw.wav" "$s/pad-$name-$colour.wav" "$BAR"
    done
    # The bass plays the root on every offbeat.
    gen "$s/bass-$name.raw.wav" synth 0.2 sawtooth "${bass_note[$k]}" \
        sawtooth "$(awk "BEGIN { print ${bass_note[$k]} / 2 }")" gain -6 lowpass 500 \
        fade l 0.005 0.2 0.17 vol 0.7
    sox "$s/bass-$name.raw.wav" "$s/bass-$name.padded.wav" pad "$((BEAT / 2))s"
    fit "$s/bass-$name.padded.wav" "$s/bass-$name-beat.wav" "$BEAT"
    sox "$s/bass-$name-beat.wav" "$s/bass-$name-beat.wav" "$s/bass-$name-beat.wav" \
        "$s/bass-$name-beat.wav" "$s/bass-$name.wav"
    # Sixteenths up and down the chord: 0 1 2 3 2 1 0 1 twice a bar.
    read -r -a arp <<< "${arp_notes[$k]}"
    notes=()
    for i in 0 1 2 3 2 1 0 1; do
        note="$s/arp-$name-$i.wav"
        if [ ! -f "$note" ]; then
            gen "$s/arp-note.raw.wav" synth 0.1 square "${arp[$i]}" gain -6 lowpass 2600 \
                fade l 0.002 0.1 0.09 vol 0.25
            fit "$s/arp-note.raw.wav" "$note" "$((BEAT / 4))"
        fi
        notes+=("$note")
    done
    sox "${notes[@]}" "${notes[@]}" "$s/arp-$name.wav"
done

# ---- Bars of the drums.
sox "$s/kick.wav" "$s/kick.wav" "$s/kick.wav" "$s/kick.wav" "$s/kicks.wav"
sox "$s/hat.wav" "$s/hat.wav" "$s/hat.wav" "$s/hat.wav" "$s/hats.wav"
sox "$s/rest.wav" "$s/clap.wav" "$s/rest.wav" "$s/clap.wav" "$s/claps.wav"
# The snare roll of the build-up: eighths, then sixteenths, growing louder.
gen "$s/snare.raw.wav" synth 0.09 whitenoise gain -6 bandpass 2200 1q fade l 0.001 0.09 0.08 vol 0.7
fit "$s/snare.raw.wav" "$s/snare8.wav" "$((BEAT / 2))"
fit "$s/snare.raw.wav" "$s/snare16.wav" "$((BEAT / 4))"
sox $(for i in $(seq 8); do echo "$s/snare8.wav"; done) "$s/roll8.wav"
sox $(for i in $(seq 16); do echo "$s/snare16.wav"; done) "$s/roll16.wav"
sox "$s/roll8.wav" "$s/roll16.wav" "$s/roll.wav" fade t 3.75 3.75 0
# A riser under the roll, and a crash on the drop.
gen "$s/riser.wav" synth 3.75 sine 180:1800 synth 3.75 whitenoise amod 0.9 \
    fade t 3.7 3.75 0.02 vol 0.25
gen "$s/crash.raw.wav" synth 2.5 whitenoise gain -6 highpass 3500 fade l 0.002 2.5 2.45 vol 0.3

# ---- The parts, bar by bar. Section of bar b (from 1).
section() {
    local b=$1
    if [ "$b" -le 4 ]; then echo intro
    elif [ "$b" -le 8 ]; then echo kick
    elif [ "$b" -le 12 ]; then echo groove
    elif [ "$b" -le 16 ]; then echo arp
    elif [ "$b" -le 18 ]; then echo breakdown
    elif [ "$b" -le 20 ]; then echo build
    elif [ "$b" -le 28 ]; then echo drop
    else echo outro
    fi
}

declare -a pad bass arps kicks hats claps
for b in $(seq 1 "$BARS"); do
    name=${chord_name[$(((b - 1) % 4))]}
    part=$(section "$b")
    rest=$s/restbar.wav
    case $part in
        drop) pad+=("$s/pad-$name-bright.wav") ;;
        *) pad+=("$s/pad-$name-dark.wav") ;;
    esac
    case $part in
        groove|arp|drop) bass+=("$s/bass-$name.wav") ;;
        *) bass+=("$rest") ;;
    esac
    case $part in
        arp|breakdown|drop|outro) arps+=("$s/arp-$name.wav") ;;
        *) arps+=("$rest") ;;
    esac
    case $part in
        kick|groove|arp|drop) kicks+=("$s/kicks.wav"); hats+=("$s/hats.wav") ;;
        *) kicks+=("$rest"); hats+=("$rest") ;;
    esac
    case $part in
        groove|arp|drop) claps+=("$s/claps.wav") ;;
        *) claps+=("$rest") ;;
    esac
done

sox "${pad[@]}" "$s/pad.wav" fade q 6 0 0 reverb 40 50 80
sox "${bass[@]}" "$s/bass.wav"
# The arpeggio echoes three sixteenths later; it grows in over the breakdown
# and fades over the outro.
sox "${arps[@]}" "$s/arps.wav" echo 0.8 0.7 351.5625 0.35
sox "${kicks[@]}" "$s/kicks-track.wav"
sox "${hats[@]}" "$s/hats-track.wav"
sox "${claps[@]}" "$s/claps-track.wav" reverb 20
# The roll and the riser from bar 19, the crash on bars 21 and 25.
sox "$s/roll.wav" "$s/roll-at.wav" pad "$((18 * BAR))s"
sox "$s/riser.wav" "$s/riser-at.wav" pad "$((18 * BAR))s"
sox "$s/crash.raw.wav" "$s/crash1.wav" pad "$((20 * BAR))s"
sox "$s/crash.raw.wav" "$s/crash2.wav" pad "$((24 * BAR))s"

length=$((BARS * BAR))
for track in pad bass arps kicks-track hats-track claps-track roll-at riser-at crash1 crash2; do
    fit "$s/$track.wav" "$s/$track.fit.wav" "$length"
done
sox -m -v 0.30 "$s/pad.fit.wav" -v 0.45 "$s/bass.fit.wav" -v 0.30 "$s/arps.fit.wav" \
    -v 0.85 "$s/kicks-track.fit.wav" -v 0.35 "$s/hats-track.fit.wav" \
    -v 0.35 "$s/claps-track.fit.wav" -v 0.35 "$s/roll-at.fit.wav" \
    -v 0.30 "$s/riser-at.fit.wav" -v 0.30 "$s/crash1.fit.wav" -v 0.25 "$s/crash2.fit.wav" \
    "$s/mix.wav" fade t 0 -0 4 norm -1
sox "$s/mix.wav" -r 44100 -c 2 "$s/music.wav"
oggenc -Q -q 4 -o "$out" "$s/music.wav"
