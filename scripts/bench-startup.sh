#!/bin/bash
# Start-up figures of the player: the time from process start to the first
# frame for the bundled demo and for a generated description of 1,000 tracks
# of 10 events with 11 parameters each, and the player's peak memory while
# the bundled demo plays, all without the setup window. Runs under Xvfb
# when there is no display.
#   scripts/bench-startup.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=${1:-5}

if [ -z "${DISPLAY:-}" ]; then
    scripts/install-deps.sh >/dev/null
    scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
libs=$root/build/tests/effect_libs
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs the player once in directory $1 on description $2 and prints the
# milliseconds from its start to its first frame.
time_to_first_frame() {
    local dir=$1 description=$2
    rm -f "$dir/first-frame"
    local start
    start=$(date +%s%N)
    (cd "$dir" && MORVEX_STOPWATCH_FILE=first-frame SDL_AUDIODRIVER=dummy \
        "$root/build/player/player" "$description" 0 255 1.0 nosetup >/dev/null 2>&1) || true
    echo $(( ($(cat "$dir/first-frame") - start) / 1000000 ))
}

# Adds the stopwatch library in front of the description's first library.
add_stopwatch() {
    sed -i '0,/<Library /s//<Library FileName="stopwatch.so"\/>\n<Library /' "$1"
}

report() {
    local name=$1 dir=$2 description=$3
    local times=()
    for _ in $(seq "$runs"); do
        times+=("$(time_to_first_frame "$dir" "$description")")
    done
    printf '%s: time to first frame in ms over %s runs: %s\n' "$name" "$runs" "${times[*]}"
}

measure() {
    # The bundled demo, cut short after its first frames.
    mkdir -p "$scratch/intro"
    cp demos/intro/intro.xml demos/intro/SDL.ini "$scratch/intro/"
    scripts/prepare-demo.sh "$scratch/intro" build
    ln -sf "$libs/stopwatch.so" "$scratch/intro/stopwatch.so"
    add_stopwatch "$scratch/intro/intro.xml"
    report "bundled demo" "$scratch/intro" intro.xml

    # The generated description, its functions served by the idle library.
    mkdir -p "$scratch/big"
    python3 scripts/gen-big-demo.py "$scratch/big/big.xml"
    sed -i -e 's/Kelvane\.so/idle.so/g' -e 's/Name="[A-Za-z0-9]*3D[A-Za-z]*"/Name="Idle11"/g' \
        -e 's/Name="Post[A-Za-z]*"/Name="Idle11"/g' -e 's/RunningTime="[0-9]*"/RunningTime="200"/' \
        "$scratch/big/big.xml"
    add_stopwatch "$scratch/big/big.xml"
    ln -sf "$libs/idle.so" "$libs/stopwatch.so" "$scratch/big/"
    printf '[audio]\nenabled = no\n' > "$scratch/big/SDL.ini"
    report "1,000 tracks x 10 events x 11 parameters" "$scratch/big" big.xml

    # Peak memory over a whole run of the bundled demo.
    (cd "$scratch/intro" && SDL_AUDIODRIVER=dummy /usr/bin/time -f "%M" -o peak \
        "$root/build/player/player" intro.xml 0 255 1.0 nosetup >/dev/null 2>&1) || true
    echo "bundled demo: peak resident memory $(cat "$scratch/intro/peak") KiB"
}

if [ -n "${DISPLAY:-}" ]; then
    measure
else
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$runs"
fi
