#!/bin/sh
# Times morvex-capture on a demo at 800 x 600 (default demos/showcase, 60
# frames a second over the whole demo), once into PNG files and once into an
# MP4, under Xvfb when there is no display. Prints the capture's own summary:
# frames per second, and per frame the time the main thread spent drawing
# and reading back and the time the writer thread spent encoding.
#   scripts/bench-capture.sh [DEMO_DIRECTORY [FPS]]
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
demo=${1:-demos/showcase}
fps=${2:-60}
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
. scripts/bench-common.sh
copy_demo "$demo"
echo "bench-capture: $demo at 800x600, $fps fps; load average $(cut -d' ' -f1-3 /proc/loadavg)"
for output in frames video.mp4; do
    run="'$root/build/tools/capture/morvex-capture' --size 800x600 --fps $fps \
        '$description' $output 2>&1 | tr '\r' '\n' | grep '^morvex-capture:'"
    echo "into $output:"
    if [ -n "${DISPLAY:-}" ]; then
        sh -c "$run"
    else
        xvfb-run -a -s "-noreset -screen 0 1280x1024x24" sh -c "$run"
    fi
done
echo "PNG files: $(du -sh frames | cut -f1); MP4: $(du -sh video.mp4 | cut -f1)"
