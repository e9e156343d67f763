#!/bin/sh
# What splitting a capture costs: morvex-capture on a demo at 800 x 600
# (default demos/showcase, 60 frames a second, into PNG files) as one plain
# process, then with the renderer held to one thread a process
# (LP_NUM_THREADS=1, so that two processes cannot use more cores than one)
# split with --jobs 1 and --jobs 2. Prints the wall-clock seconds of each and
# the speed-up of --jobs 2 over --jobs 1, and the processor time (user and
# system, of every process it ran) of each: what the split costs in work,
# which a machine busy with other work shows where the wall clock cannot.
# Runs under Xvfb when there is no display (the split runs get an Xvfb per
# range of their own).
#   scripts/bench-split-capture.sh [DEMO_DIRECTORY [FPS [END_MS]]]
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
demo=${1:-demos/showcase}
fps=${2:-60}
end=${3:-}
ninja -C build morvex-capture Kelvane Flock >/dev/null
. scripts/bench-common.sh
copy_demo "$demo"
capture="'$root/build/tools/capture/morvex-capture' --quiet --size 800x600 --fps $fps"
[ -n "$end" ] && capture="$capture --end $end"
on_a_display() {  # the command, under Xvfb when there is no display
    if [ -n "${DISPLAY:-}" ]; then
        sh -c "$1"
    else
        xvfb-run -a -s "-noreset -screen 0 1280x1024x24" sh -c "$1"
    fi
}

# Flock's beat cache, made once before any run is timed.
on_a_display "$capture --start-up-only '$description' warm"

timed() {  # "WALL CPU" seconds of the command and all it ran
    /usr/bin/time -f '%e %U %S' -o "$work/time" sh -c "$1" >/dev/null
    awk '{printf "%s %.2f\n", $1, $2 + $3}' "$work/time"
}

echo "bench-split-capture: $demo at 800x600, $fps fps; load average $(cut -d' ' -f1-3 /proc/loadavg)"
# The split runs make displays of their own when there is none.
plain_run="$capture '$description' plain"
if [ -z "${DISPLAY:-}" ]; then
    plain_run="xvfb-run -a -s '-noreset -screen 0 1280x1024x24' $plain_run"
fi
plain=$(timed "$plain_run")
one=$(timed "LP_NUM_THREADS=1 $capture --jobs 1 '$description' one")
two=$(timed "LP_NUM_THREADS=1 $capture --jobs 2 '$description' two")
frames=$(ls plain | wc -l)
show() {  # a row: what ran, then its wall-clock and processor seconds
    set -- "$1" ${2}
    printf '%-44s %7.1f s, %5.1f fps; processor %7.1f s\n' "$1" "$2" \
        "$(echo "$frames / $2" | bc -l)" "$3"
}
show "one process, llvmpipe threads as it likes:" "$plain"
show "LP_NUM_THREADS=1, --jobs 1:" "$one"
show "LP_NUM_THREADS=1, --jobs 2:" "$two"
set -- $one $two
printf 'speed-up of --jobs 2 over --jobs 1: %.2f; processor time of --jobs 2 over --jobs 1: %.3f; load average now %s\n' \
    "$(echo "$1 / $3" | bc -l)" "$(echo "$4 / $2" | bc -l)" "$(cut -d' ' -f1-3 /proc/loadavg)"
for output in one two; do
    cmp -s "plain/frame-000000.png" "$output/frame-000000.png" ||
        echo "bench-split-capture: $output differs from plain in frame 0" >&2
done
