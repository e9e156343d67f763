#!/bin/bash
# Installs what playing needs, builds the player and plays a demo:
#   scripts/run-demo.sh [DEMO_DIRECTORY]   (default: demos/showcase)
# Only the packages and the targets that playing needs: the player and the
# effect libraries of this project that the description names, not the
# tests, benchmarks or fuzzers (scripts/test.sh adds those). The demo's
# working directory is DEMO_DIRECTORY; its description is the first .xml
# file in it. The directory is prepared as the bundled demo is
# (scripts/prepare-demo.sh). On a display the player shows its setup window
# first; without one the demo plays under Xvfb, without the setup window
# (nosetup), with the settings of the directory's SDL.ini.
# With MORVEX_PHASE_LOG=FILE the start of each phase (packages, configure,
# build, music, play) is appended to FILE as "NAME NANOSECONDS CPU_MILLISECONDS",
# the wall clock and the processor time used by the script's commands so
# far (scripts/time-first-picture.sh reads it).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

phase() {
    if [ -n "${MORVEX_PHASE_LOG:-}" ]; then
        # Read by the shell itself: its children's times, in clock ticks, are
        # fields 16 and 17 (a forked reader would see its own).
        local stat
        read -r -a stat < /proc/$$/stat
        echo "$1 $(date +%s%N) $(((stat[15] + stat[16]) * 1000 / $(getconf CLK_TCK)))" \
            >> "$MORVEX_PHASE_LOG"
    fi
}

demo=${1:-demos/showcase}
if [ ! -d "$demo" ]; then
    echo "run-demo: no directory $demo" >&2
    exit 1
fi
description=$(cd "$demo" && find . -maxdepth 1 -name '*.xml' | sort | head -n 1)
if [ -z "$description" ]; then
    echo "run-demo: no .xml description in $demo" >&2
    exit 1
fi

phase packages
scripts/install-deps.sh play

phase configure
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
# A new tree leaves out the tests and benchmarks, whose packages only the
# test command installs; a tree it configured keeps them, unbuilt here.
if [ ! -f build/CMakeCache.txt ]; then
    options+=(-DMORVEX_TESTS=OFF -DMORVEX_BENCHMARKS=OFF)
fi
cmake -S . -B build -G Ninja "${options[@]}"

phase build
targets=(player)
for library in $(python3 scripts/demo-libraries.py "$demo/$description"); do
    target=${library%.so}
    if [ "$target.so" = "$library" ] && ninja -C build -t query "$target" >/dev/null 2>&1; then
        targets+=("$target")
    fi
done
ninja -C build "${targets[@]}"

phase music
scripts/prepare-demo.sh "$demo" build

phase play
cd "$demo"
set +e
if [ -n "${DISPLAY:-}" ]; then
    "$root/build/player/player" "$description"
else
    # A machine without a display has no sound card either: the music goes
    # to a file instead, unless the caller chose an audio driver. Nobody
    # could answer the setup window there.
    echo "run-demo: no DISPLAY, playing under Xvfb with SDL.ini; music written to $demo/music.raw"
    SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-disk} SDL_DISKAUDIOFILE=music.raw \
        SDL_DISKAUDIODELAY=${SDL_DISKAUDIODELAY:-40} \
        xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$root/build/player/player" \
        "$description" 0 255 1.0 nosetup
fi
status=$?
set -e
if [ -s Errorlog.txt ]; then
    echo "run-demo: the player exited with $status; its log, $demo/Errorlog.txt:"
    cat Errorlog.txt
else
    echo "run-demo: the player exited with $status; its log, $demo/Errorlog.txt, is empty: no problem"
fi
exit "$status"
