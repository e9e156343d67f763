#!/bin/sh
# Kelvane's benchmarks: Show3D of 1,000 rectangles in 100 groups on a real GL
# window (under Xvfb when there is no display), the frame calls of 256
# groups, the allocations of a frame whose scene does not change, and the GL
# calls the renderer sends per rectangle; the post-processing effects at
# 800 x 600 (milliseconds per effect, PostBlurPrecise against a naive box
# blur) and the full-area drawings a blur costs.
# scripts/trace-kelvane-post.sh shows that a frame reads nothing back.
#   scripts/bench-kelvane.sh
set -eu
cd "$(dirname "$0")/.."
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
for bench in kelvane_show3d_bench kelvane_post_bench; do
    if [ -n "${DISPLAY:-}" ]; then
        "build/tests/bench/$bench"
    else
        xvfb-run -a -s "-noreset -screen 0 1280x1024x24" "build/tests/bench/$bench"
    fi
done
build/tests/bench/kelvane_gl_calls_bench
build/tests/bench/kelvane_blur_draws_bench

# Kaleidoscope step compositions, literal and incremental (no GL), and the
# ShowRibbons3D frame call for 10,000 particles beside its rendering.
build/tests/bench/kelvane_kaleido_bench
if [ -n "${DISPLAY:-}" ]; then
    build/tests/bench/kelvane_ribbons_bench
else
    xvfb-run -a -s "-noreset -screen 0 1280x1024x24" build/tests/bench/kelvane_ribbons_bench
fi
