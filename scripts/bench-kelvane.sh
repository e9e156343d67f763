#!/bin/sh
# Kelvane's benchmarks: Show3D of 1,000 rectangles in 100 groups on a real GL
# window (under Xvfb when there is no display), the frame calls of 256
# groups, the allocations of a frame whose scene does not change, and the GL
# calls the renderer sends per rectangle.
#   scripts/bench-kelvane.sh
set -eu
cd "$(dirname "$0")/.."
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ -n "${DISPLAY:-}" ]; then
    build/tests/bench/kelvane_show3d_bench
else
    xvfb-run -a -s "-noreset -screen 0 1280x1024x24" build/tests/bench/kelvane_show3d_bench
fi
build/tests/bench/kelvane_gl_calls_bench
# Kaleidoscope step compositions, literal and incremental (no GL), and the
# ShowRibbons3D frame call for 10,000 particles beside its rendering.
build/tests/bench/kelvane_kaleido_bench
if [ -n "${DISPLAY:-}" ]; then
    build/tests/bench/kelvane_ribbons_bench
else
    xvfb-run -a -s "-noreset -screen 0 1280x1024x24" build/tests/bench/kelvane_ribbons_bench
fi
