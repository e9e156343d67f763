#!/bin/sh
# Makes the README's pictures again: one frame of the showcase at each of the
# moments below, captured by morvex-capture at 400x300 into docs/pictures/;
# and the pictures of docs/first-demo.md: one frame of each of its steps at
# 5 s, at 320x240. Look at them before committing; the README and the
# tutorial say what each one shows.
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

# The tutorial's steps, each written and played in a folder of its own
# prepared as the tutorial says.
for step in 1 2 3 4 5; do
    folder="$work/first-demo-$step"
    mkdir -p "$folder"
    cp demos/intro/SDL.ini "$folder/"
    (cd "$folder" && PYTHONPATH="$root/python" python3 "$root/docs/first-demo/step$step.py")
    scripts/prepare-demo.sh "$folder" build
    (cd "$folder" && run_x "$root/build/tools/capture/morvex-capture" --quiet \
        --size 320x240 --start 5000 --end 5000 first-demo.xml frames) || {
        echo "make-pictures: step $step of the tutorial failed; its log:" >&2
        cat "$folder/Errorlog.txt" >&2
        exit 1
    }
    cp "$folder/frames/frame-000000.png" "docs/pictures/first-demo-$step.png"
done
echo "make-pictures: look at them before committing:"
ls -l docs/pictures
