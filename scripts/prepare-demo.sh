#!/bin/sh
# Puts next to a demo what it needs but what is never committed: the effect
# libraries its description names (linked from the build), the setup
# window's font and the music it names (generated as long as the demo runs).
#   scripts/prepare-demo.sh DEMO_DIRECTORY BUILD_DIRECTORY
set -eu
demo=$1
build=$(cd "$2" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
description=$(ls "$demo"/*.xml | head -n 1)

setting() {
    sed -n "s/.*$1=\"\([^\"]*\)\".*/\1/p" "$description" | head -n 1
}

for library in $(sed -n 's/.*<Library FileName="\([^"]*\)".*/\1/p' "$description"); do
    built=$(find "$build" -name "$library" -type f -not -path '*/CMakeFiles/*' | head -n 1)
    if [ -z "$built" ]; then
        echo "prepare-demo: $library is not in $build" >&2
        exit 1
    fi
    ln -sf "$built" "$demo/$library"
done
cp -f /usr/share/fonts/truetype/freefont/FreeSerif.ttf "$demo/FreeSerif.ttf"
music=$(setting InputMusicFile)
if [ ! -f "$demo/$music" ]; then
    seconds=$(( ($(setting RunningTime) + 999) / 1000 ))
    "$root/scripts/make-music.sh" "$demo/$music" "$seconds"
fi
