#!/bin/sh
# Makes the references of the golden-frame test again, on purpose: captures
# tests/golden/golden.xml with the command line in tests/golden/capture-args,
# with Mesa's llvmpipe under Xvfb as the test does, and replaces
# tests/golden/references/ with the frames. Look at every picture before
# committing them: from then on each capture of the demo is compared with
# them (tests/golden/golden_frames_xtest.cpp).
#   scripts/update-golden-frames.sh
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp tests/golden/golden.xml tests/golden/SDL.ini "$work/"
ln -s "$root/build/kelvane/Kelvane.so" "$work/Kelvane.so"
# shellcheck disable=SC2046  # the arguments are words
(cd "$work" && LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe \
    xvfb-run -a -s "-noreset -screen 0 1280x1024x24" \
    "$root/build/tools/capture/morvex-capture" --quiet $(cat "$root/tests/golden/capture-args") \
    golden.xml frames) || {
    echo "update-golden-frames: the capture failed; its log:" >&2
    cat "$work/Errorlog.txt" >&2
    exit 1
}
rm -rf tests/golden/references
mkdir -p tests/golden/references
cp "$work"/frames/*.png tests/golden/references/
echo "update-golden-frames: new references; look at them before committing:"
ls -l tests/golden/references
