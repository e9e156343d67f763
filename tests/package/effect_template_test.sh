#!/bin/bash
# The effect-library template, as the DESTDIR install holds it, built with
# pkg-config against that install (through PKG_CONFIG_SYSROOT_DIR) without
# a warning, exports only its entry points and its effect, and plays with
# the installed morvex-capture: its square pulses with the beat that its
# description has Flock.so make. Needs a display.
#   effect_template_test.sh SOURCE_DIR DESTDIR_INSTALL
set -euo pipefail
source=$(cd "$1" && pwd)
installed=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=test_steps.sh
. "$here/test_steps.sh"

pc=$(find "$installed" -name morvex.pc)
export PKG_CONFIG_PATH=${pc%/morvex.pc} PKG_CONFIG_SYSROOT_DIR=$installed
template=$installed/usr/share/doc/morvex/examples/effect-template
cmake -S "$template" -B "$work/build" -G Ninja -DCMAKE_CXX_FLAGS="-Wall -Wextra -Werror" \
    > "$work/configure.log" 2>&1 || { cat "$work/configure.log"; exit 1; }
cmake --build "$work/build" > "$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
# The install may lie inside the source tree (in its build folder): every
# other path into that tree is a leak.
if sed "s|$installed/||g" "$work/build/build.ninja" | grep -F "$source/"; then
    fail "the template's build uses the source tree (above)"
fi

# Besides the marks of the linker's own.
exported=$(nm -D --defined-only "$work/build/Pulse.so" |
    awk '$3 !~ /^(__bss_start|_edata|_end)$/ { print $2, $3 }' | sort)
expected=$(printf 'T %s\n' Morvex_BeginNewFrame Morvex_Init Morvex_Quit PulseQuad | sort)
[ "$exported" = "$expected" ] || fail "Pulse.so exports other symbols than its own: $exported"

# At 128 beats a minute a beat lasts 468.75 ms. From the first beat of the
# second bar (1875 ms, accent 1.0) the square's half side falls straight from
# 0.7 of the picture's half height towards 0.3, until the next beat (accent
# 0.6) makes it 0.54: a share of (0.7 x 120)^2 / (160 x 120) = 0.3675 of the
# picture, then less and less, then about 0.22.
cd "$work/build"
if ! run_bare . "$installed/usr/bin/morvex-capture" --quiet \
    --size 160x120 --fps 40 --start 1875 --end 2350 pulse.xml frames; then
    fail "morvex-capture failed; its log: $(cat Errorlog.txt)"
fi
[ ! -s Errorlog.txt ] || fail "the capture's log: $(cat Errorlog.txt)"
mapfile -t shares < <("$here/frame_measures.py" share 255,140,0 frames/frame-*.png)
echo "orange share of the frames from 1875 ms, every 25 ms: ${shares[*]}"
within() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v >= lo && v <= hi) }'; }
if [ "${#shares[@]}" -ne 20 ]; then
    fail "${#shares[@]} frames, not 20"
else
    within "${shares[0]}" 0.35 0.385 || fail "on the bar's beat the square covers ${shares[0]}"
    for i in $(seq 1 18); do
        awk -v a="${shares[i - 1]}" -v b="${shares[i]}" 'BEGIN { exit !(b < a) }' ||
            fail "the square does not shrink between frames $((i - 1)) and $i"
    done
    within "${shares[18]}" 0 0.1 || fail "just before the next beat the square covers ${shares[18]}"
    within "${shares[19]}" 0.20 0.235 || fail "on the next beat the square covers ${shares[19]}"
fi

finish "the template builds against the install and pulses with the beat"
