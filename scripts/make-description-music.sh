#!/bin/sh
# Makes the music a description names, into a folder, when it is music that
# one of the bundled demos generates and the folder lacks it:
#   scripts/make-description-music.sh DESCRIPTION FOLDER
# scripts/make-music.sh makes it, as long as the description's running time
# (rounded up to whole seconds; 8 s when it cannot be read). Music of any
# other name has to be put there by hand: that is said, and it is no failure.
set -eu
description=$1
folder=$2
root=$(cd "$(dirname "$0")/.." && pwd)

# "NAME SECONDS" from the first Settings element, or nothing.
named=$(python3 - "$description" <<'PYTHON'
import sys
import xml.etree.ElementTree as tree
try:
    root = tree.parse(sys.argv[1]).getroot()
except Exception as error:
    sys.exit("make-description-music: cannot read %s: %s" % (sys.argv[1], error))
settings = next(root.iter("Settings"), None)
if settings is not None and settings.get("InputMusicFile"):
    running = settings.get("RunningTime", "0").strip()
    seconds = max(1, (int(running) + 999) // 1000) if running.isdigit() else 8
    print(settings.get("InputMusicFile"), seconds)
PYTHON
)
[ -n "$named" ] || exit 0
music=${named% *}
seconds=${named##* }
[ -f "$folder/$music" ] && exit 0

generated=$(sed -n 's/.*InputMusicFile="\([^"]*\)".*/\1/p' "$root"/demos/*/*.xml)
if echo "$generated" | grep -qxF "$music"; then
    mkdir -p "$folder"
    "$root/scripts/make-music.sh" "$folder/$music" "$seconds"
else
    echo "make-description-music: $folder/$music is missing; put the music there" >&2
fi
