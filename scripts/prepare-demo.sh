#!/bin/sh
# Puts next to a demo what its description names but what is never
# committed, as for the bundled demo:
#   scripts/prepare-demo.sh DEMO_DIRECTORY BUILD_DIRECTORY
# - every effect library it names that this project builds is linked from the
#   build (a library file already in the directory is left alone);
# - the setup window's font is copied in;
# - music that the bundled demos generate (the name one of demos/*/*.xml
#   gives) is made when the description names it and it is missing.
# Anything else the description names (other libraries, other music) must be
# put there by hand; the player's log then says what is missing.
set -eu
demo=$1
build=$(cd "$2" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)

description=$(find "$demo" -maxdepth 1 -name '*.xml' | sort | head -n 1)
if [ -z "$description" ]; then
    echo "prepare-demo: no .xml description in $demo" >&2
    exit 1
fi

libraries=$(python3 "$root/scripts/demo-libraries.py" "$description" || true)

echo "$libraries" | while read -r name; do
    [ -n "$name" ] || continue
    case "$name" in */*) continue ;; esac
    if [ -f "$demo/$name" ] && [ ! -L "$demo/$name" ]; then
        continue
    fi
    built=$(find "$build" -type f -name "$name" -not -path '*/CMakeFiles/*' | head -n 1)
    if [ -n "$built" ]; then
        ln -sf "$built" "$demo/$name"
    fi
done

cp -f /usr/share/fonts/truetype/freefont/FreeSerif.ttf "$demo/FreeSerif.ttf"

"$root/scripts/make-description-music.sh" "$description" "$demo"
