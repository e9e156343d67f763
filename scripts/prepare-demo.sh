#!/bin/sh
# Puts next to a demo what it needs but what is never committed: the effect
# libraries from the build, the setup window's font and the generated music.
#   scripts/prepare-demo.sh DEMO_DIRECTORY BUILD_DIRECTORY
set -eu
demo=$1
build=$(cd "$2" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)

ln -sf "$build/tests/effect_libs/shapes.so" "$demo/shapes.so"
cp -f /usr/share/fonts/truetype/freefont/FreeSerif.ttf "$demo/FreeSerif.ttf"
if [ ! -f "$demo/intro.ogg" ]; then
    "$root/scripts/make-music.sh" "$demo/intro.ogg" 8
fi
