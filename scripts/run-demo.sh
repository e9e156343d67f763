#!/bin/bash
# Installs what is needed, builds the player and plays a demo:
#   scripts/run-demo.sh [DEMO_DIRECTORY]   (default: demos/showcase)
# The demo's working directory is DEMO_DIRECTORY; its description is the
# first .xml file in it. The directory is prepared as the bundled demo is
# (scripts/prepare-demo.sh). On a display the player shows its setup window
# first; without one the demo plays under Xvfb, without the setup window
# (nosetup), with the settings of the directory's SDL.ini.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/install-deps.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo

demo=${1:-demos/showcase}
if [ ! -d "$demo" ]; then
    echo "run-demo: no directory $demo" >&2
    exit 1
fi
scripts/prepare-demo.sh "$demo" build
description=$(cd "$demo" && find . -maxdepth 1 -name '*.xml' | sort | head -n 1)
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
