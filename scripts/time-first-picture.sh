#!/bin/bash
# How long the run command takes to its first picture, phase by phase, from
# a clean clone of the committed HEAD, built without a compiler cache:
#   scripts/time-first-picture.sh [DEMO_DIRECTORY]   (default: demos/showcase)
# Prints the seconds of each phase of scripts/run-demo.sh (packages,
# configure, build, music), then the first frame: the time from starting the
# player to its first frame, taken afterwards in the same clone as
# scripts/bench-startup.sh takes it (the stopwatch test library put in front
# of the description's first library, under Xvfb, three runs), and last
# what apt fetched and the run command's verdict on the player's log. The
# run command itself plays the whole demo, under Xvfb, without sound.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
demo=${1:-demos/showcase}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

clone=$scratch/clone
git clone --quiet "$root" "$clone"
phases=$scratch/phases
if ! (cd "$clone" && env -u DISPLAY MORVEX_PHASE_LOG="$phases" SDL_AUDIODRIVER=dummy \
        scripts/run-demo.sh "$demo" > "$scratch/run.log" 2>&1); then
    echo "time-first-picture: the run command failed:" >&2
    cat "$scratch/run.log" >&2
    exit 1
fi

# From the start of each phase to the start of the next: the seconds on the
# wall clock, and the processor seconds, which tell what the phase would
# take on a machine of its own (divided by its cores, when the phase keeps
# them busy as the build does).
read_phase() { awk -v name="$1" -v field="$2" '$1 == name { print $field }' "$phases"; }
seconds() { awk "BEGIN { printf \"%.1f\", ($2 - $1) / 1e9 }"; }
order=(packages configure build music play)
printf '%-11s %8s %8s\n' phase wall cpu
for i in 0 1 2 3; do
    this=${order[$i]}
    next=${order[$((i + 1))]}
    printf '%-11s %6s s %6s s\n' "$this" \
        "$(seconds "$(read_phase "$this" 2)" "$(read_phase "$next" 2)")" \
        "$(awk "BEGIN { printf \"%.1f\", ($(read_phase "$next" 3) - $(read_phase "$this" 3)) / 1000 }")"
done

# The first frame, in a copy of the prepared demo folder.
ninja -C "$clone/build" stopwatch > /dev/null
copy=$scratch/first
cp -a "$clone/$demo" "$copy"
rm -f "$copy/Errorlog.txt" "$copy/music.raw"
description=$(cd "$copy" && find . -maxdepth 1 -name '*.xml' | sort | head -n 1)
sed -i '0,/<Library /s//<Library FileName="stopwatch.so"\/>\n<Library /' "$copy/$description"
# One second is plenty: only the start is timed.
sed -i 's/RunningTime="[0-9]*"/RunningTime="1000"/' "$copy/$description"
ln -s "$clone/build/tests/effect_libs/stopwatch.so" "$copy/stopwatch.so"
first_frame() {
    rm -f "$copy/first-frame"
    local start
    start=$(date +%s%N)
    (cd "$copy" && MORVEX_STOPWATCH_FILE=first-frame SDL_AUDIODRIVER=dummy \
        timeout 60 xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
        "$clone/build/player/player" "$description" 0 255 1.0 nosetup > /dev/null 2>&1) || true
    if [ -s "$copy/first-frame" ]; then
        seconds "$start" "$(cat "$copy/first-frame")"
    else
        echo "none"
    fi
}
frames=()
for _ in 1 2 3; do
    frames+=("$(first_frame)")
done
printf '%-11s %s s (wall, three runs, Xvfb start included)\n' "first frame" "${frames[*]}"
# What apt fetched, and what the player's log said of the whole run: a demo
# that logs a fault must not look like a clean one.
grep -E '^(Need to get|Fetched) ' "$scratch/run.log" || true
sed -n '/^run-demo: the player exited/,$p' "$scratch/run.log"
echo "load average at the end: $(cut -d ' ' -f 1-3 /proc/loadavg)"
