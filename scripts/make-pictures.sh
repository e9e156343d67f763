#!/bin/sh
# Makes the README's pictures again: one frame of the showcase at each of the
# moments below, captured by morvex-capture at 400x300 into docs/pictures/.
# Look at them before committing; the README says what each one shows.
#   scripts/make-pictures.sh
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
scripts/prepare-demo.sh demos/showcase build

# Without a display the capture runs under Xvfb.
run_x() {
    if [ -n "${DISPLAY:-}" ]; then
        "$@"
    else
        xvfb-run -a -s "-noreset -screen 0 1280x1024x24" "$@"
    fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p docs/pictures
# demo time in ms, then the picture's name
while read -r time name; do
    (cd demos/showcase && run_x "$root/build/tools/capture/morvex-capture" --quiet \
        --size 400x300 --start "$time" --end "$time" showcase.xml "$work/$name") || {
        echo "make-pictures: the capture at $time ms failed; its log:" >&2
        cat demos/showcase/Errorlog.txt >&2
        exit 1
    }
    cp "$work/$name/frame-000000.png" "docs/pictures/$name.png"
done <<'MOMENTS'
5000 bloom
12000 tunnel
26000 flock
35700 strobe
38000 drop
MOMENTS
echo "make-pictures: look at them before committing:"
ls -l docs/pictures
