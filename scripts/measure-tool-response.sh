#!/bin/bash
# How quickly the tool mode answers on the showcase: the player runs it with
# "tool log" under Xvfb, gets SEEKS seek keys chosen at random (seeded) while
# it plays and RELOADS saves of its description (written aside and renamed
# over it, as editors save), and the log's "Tool:" lines give, for each, the
# time from the key or save to the first new frame and its two shares: the
# restart of the run and the first frame itself. Prints median and worst.
#   scripts/measure-tool-response.sh [SEEKS [RELOADS [SEED]]]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seeks=${1:-40}
reloads=${2:-10}
seed=${3:-1}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$seeks" "$reloads" "$seed"
fi
scratch=$(mktemp -d)
player_pid=
cleanup() {
    if [ -n "$player_pid" ]; then kill "$player_pid" 2>/dev/null || true; fi
    rm -rf "$scratch"
}
trap cleanup EXIT
cp demos/showcase/showcase.xml demos/showcase/SDL.ini "$scratch/"
scripts/prepare-demo.sh "$scratch" build >/dev/null
log=$scratch/Errorlog.txt

tool_lines() { grep -c '^Tool: ' "$log" 2>/dev/null || true; }

# Waits (at most 60 s) until the log holds more than $1 "Tool:" lines.
wait_for_line() {
    local before=$1
    for _ in $(seq 1200); do
        [ "$(tool_lines)" -gt "$before" ] && return 0
        sleep 0.05
    done
    echo "measure-tool-response: the player did not answer" >&2
    exit 1
}

press() { xdotool mousemove 10 10 key "$1"; }

(cd "$scratch" && SDL_AUDIODRIVER=dummy "$root/build/player/player" showcase.xml 0 255 1.0 \
    tool log >/dev/null 2>&1) &
player_pid=$!

# Keys are lost until the window is open (and the music's beats are found
# the first time): Home until the player answers.
for _ in $(seq 120); do
    press Home
    sleep 1
    [ "$(tool_lines)" -gt 0 ] && break
done
[ "$(tool_lines)" -gt 0 ] || { echo "measure-tool-response: no window" >&2; exit 1; }
warmup=$(tool_lines)

RANDOM=$seed
keys=(Left Right shift+Left shift+Right Home End ctrl+Right ctrl+Left)
for _ in $(seq "$seeks"); do
    before=$(tool_lines)
    press "${keys[RANDOM % ${#keys[@]}]}"
    wait_for_line "$before"
    sleep 0.$((RANDOM % 5 + 1))
done
for n in $(seq "$reloads"); do
    before=$(tool_lines)
    sed "s/<Demo>/<Demo><!-- save $n -->/" "$scratch/showcase.xml" > "$scratch/showcase.xml.new"
    mv "$scratch/showcase.xml.new" "$scratch/showcase.xml"
    wait_for_line "$before"
    sleep 0.5
done
press Escape
wait "$player_pid" || true
player_pid=

tail -n +"$((warmup + 1))" <(grep '^Tool: ' "$log") | python3 -c '
import re, statistics, sys
rows = {}
for line in sys.stdin:
    m = re.match(r"Tool: (\w+) at (\d+) ms, first frame after ([\d.]+) ms "
                 r"\(restart ([\d.]+) ms, frame ([\d.]+) ms\)", line)
    if m:
        rows.setdefault(m.group(1), []).append([float(m.group(i)) for i in (3, 4, 5)])
for kind, values in sorted(rows.items()):
    print("%s: %d, in ms" % (kind, len(values)))
    for i, name in enumerate(("key or save to first frame", "restart", "first frame")):
        column = [v[i] for v in values]
        print("  %-27s median %7.1f  worst %7.1f" % (name, statistics.median(column), max(column)))
'
