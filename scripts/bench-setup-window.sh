#!/bin/bash
# The setup window's figures: the time from the player's start to a drawn
# window (its panel's colour on the screen) and the processor time the
# window takes while it waits for the user, over 10 seconds. Runs under Xvfb
# when there is no display.
#   scripts/bench-setup-window.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=${1:-5}

if [ -z "${DISPLAY:-}" ]; then
    scripts/install-deps.sh >/dev/null
    scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$runs"
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp demos/intro/intro.xml demos/intro/SDL.ini "$scratch/"
scripts/prepare-demo.sh "$scratch" build >/dev/null

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# The panel's colour at (160, 180) of the window, which sits at +0+0.
drawn() {
    import -window root -crop 1x1+160+180 -depth 8 txt:- 2>/dev/null | grep -q '#303030'
}

# utime + stime of a process, in clock ticks.
cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}

cancel() {
    xdotool mousemove 85 212 click 1
}

times=()
for _ in $(seq "$runs"); do
    start=$(now_ms)
    (cd "$scratch" && SDL_AUDIODRIVER=dummy exec "$root/build/player/player" intro.xml) &
    pid=$!
    until drawn; do
        sleep 0.005
    done
    times+=("$(( $(now_ms) - start ))")
    cancel
    wait "$pid" || true
done
echo "start to a drawn setup window, ms over $runs runs: ${times[*]}"

(cd "$scratch" && SDL_AUDIODRIVER=dummy exec "$root/build/player/player" intro.xml) &
pid=$!
until drawn; do
    sleep 0.05
done
sleep 1
ticks_per_second=$(getconf CLK_TCK)
before=$(cpu_ticks "$pid")
sleep 10
after=$(cpu_ticks "$pid")
cancel
wait "$pid" || true
awk -v ticks=$(( after - before )) -v hz="$ticks_per_second" 'BEGIN {
    printf "idle setup window: %d ticks of processor time in 10 s: %.2f%% of one core\n",
           ticks, 100 * ticks / (hz * 10) }'
