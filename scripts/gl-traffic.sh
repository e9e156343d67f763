#!/bin/sh
# Traces a capture of a demo with apitrace and counts, frame by frame, the GL
# calls that set a state the GL state cache covers to the value OpenGL
# already holds (redundant state calls; the aim is none), with the calls per
# frame and where each kind of redundant call first happens.
#   scripts/gl-traffic.sh [DEMO_DIRECTORY [FPS [EXAMPLES]]]
# Defaults: demos/showcase, 10 frames a second over the whole demo, three
# call numbers shown for each kind. The trace and its dump are kept in
# gl-traffic/ under the build directory, to look a call up with
# `grep -n '^NUMBER ' build/gl-traffic/calls.txt`.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
demo=${1:-demos/showcase}
fps=${2:-10}
examples=${3:-3}
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
out="$root/build/gl-traffic"
rm -rf "$out"
mkdir -p "$out"
cp -r "$demo" "$out/demo"
scripts/prepare-demo.sh "$out/demo" build >/dev/null
description=$(cd "$out/demo" && find . -maxdepth 1 -name '*.xml' | sort | head -n 1)
cd "$out/demo"
record="apitrace trace --api gl --output='$out/capture.trace' \
    '$root/build/tools/capture/morvex-capture' --quiet --fps $fps '$description' frames"
if [ -n "${DISPLAY:-}" ]; then
    sh -c "$record" >/dev/null 2>&1 || status=$?
else
    xvfb-run -a -s "-noreset -screen 0 1280x1024x24" sh -c "$record" >/dev/null 2>&1 || status=$?
fi
if [ "${status:-0}" -ne 0 ]; then
    echo "gl-traffic: the capture failed; its log:" >&2
    cat Errorlog.txt >&2
    exit 1
fi
apitrace dump --color=never "$out/capture.trace" > "$out/calls.txt"
echo "gl-traffic: $demo captured at $fps frames a second under apitrace"
python3 "$root/scripts/gl_traffic.py" --examples "$examples" "$out/calls.txt"
