#!/bin/sh
# Records the OpenGL calls of the Kelvane demo while its glare and blur play
# (apitrace, under Xvfb when there is no display) and counts what would
# read pictures back from the graphics side to the program: there should be
# none. Also prints the calls of one frame with post-processing by kind.
#   scripts/trace-kelvane-post.sh [START_MS]   (default 5000: the glare)
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
start=${1:-5000}
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r demos/kelvane "$work/demo"
scripts/prepare-demo.sh "$work/demo" build >/dev/null
cd "$work/demo"
# Four seconds of the demo, then Esc, as a viewer would stop it.
record="SDL_AUDIODRIVER=dummy apitrace trace --api gl --output='$work/kelvane.trace' \
    '$root/build/player/player' kelvane.xml $start 255 1.0 nosetup >/dev/null 2>&1 & pid=\$!; \
    sleep 4; xdotool mousemove 10 10 key Escape; wait \$pid"
if [ -n "${DISPLAY:-}" ]; then
    sh -c "$record" || true
else
    xvfb-run -a -s "-noreset -screen 0 1280x1024x24" sh -c "$record" || true
fi
apitrace dump --color=never "$work/kelvane.trace" > "$work/calls.txt"
frames=$(grep -c 'glXSwapBuffers' "$work/calls.txt" || true)
readbacks=$(grep -c -E 'glReadPixels|glGetTexImage|glCopyTex(Sub)?Image|glGetCompressedTexImage|glReadnPixels|glGetnTexImage|glMapBuffer' "$work/calls.txt" || true)
echo "frames traced: $frames"
echo "read-back calls (glReadPixels, glGetTexImage, glCopyTex*Image, glMapBuffer): $readbacks"
# The calls between the middle frame's swap and the next one, by name.
middle=$(( frames / 2 ))
awk -v want="$middle" '/glXSwapBuffers/ { frame++; next } frame == want' "$work/calls.txt" \
    | sed -n 's/^[0-9]* \([a-zA-Z0-9_]*\)(.*/\1/p' | sort | uniq -c | sort -rn \
    | sed "s/^/frame $middle: /"
