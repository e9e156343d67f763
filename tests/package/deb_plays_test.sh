#!/bin/bash
# The Debian package: made by cpack from the build, it holds what the DESTDIR
# install holds, stripped, and depends on what the programs link and run.
# Unpacked into an empty root, a bundled demo copied out of it is played
# from the copy by the unpacked morvex-capture and morvex-player, with
# nothing of the build or source tree on any path and none of their files
# loaded; the unpacked morvex package writes the tutorial's first step and
# the unpacked linter finds it clean. Needs a display.
#   deb_plays_test.sh BUILD_DIR SOURCE_DIR DESTDIR_INSTALL VERSION
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
installed=$3
version=$4
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=test_steps.sh
. "$here/test_steps.sh"

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" > "$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack could not make the package"
    exit 1
fi
deb=$work/package/morvex_${version}_amd64.deb
if [ ! -f "$deb" ]; then
    echo "FAIL: no $(basename "$deb"); cpack made: $(ls "$work/package")"
    exit 1
fi

# Found by dpkg-shlibdeps, and named because nothing links them.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libsdl1.2debian libsdl-mixer1.2 libxerces-c3.2 libglew2.2 libaubio5 \
    ffmpeg libgl1-mesa-dri fonts-freefont-ttf; do
    case ", $depends" in *", $package"[\ ,]*|*", $package") ;; *) fail "no $package in: $depends" ;; esac
done

root=$work/root
mkdir "$root"
dpkg-deb -x "$deb" "$root"
if ! diff <(cd "$installed" && find . -not -type d | sort) \
          <(cd "$root" && find . -not -type d | sort); then
    fail "the package holds other files than the install (< install, > package)"
fi
for file in "$root"/usr/bin/* "$root"/usr/lib/morvex/*.so; do
    if readelf -d "$file" | grep -qE 'RPATH|RUNPATH'; then
        fail "$file names a library path: $(readelf -d "$file" | grep -E 'RPATH|RUNPATH')"
    fi
    if readelf -S "$file" | grep -qE '\.symtab|\.debug_info'; then
        fail "$file is not stripped"
    fi
done

# The programs run with a bare environment from a copy of the demo, with
# the dynamic loader's trace of what it loads.
cp -r "$root/usr/share/morvex/demos/showcase" "$work/showcase"
run_unpacked() {
    run_bare "$work/showcase" SDL_AUDIODRIVER=disk \
        SDL_DISKAUDIOFILE=music.raw SDL_DISKAUDIODELAY=40 LD_DEBUG=files \
        LD_DEBUG_OUTPUT="$work/loaded" "$@"
}

# Six frames of the drop.
if ! run_unpacked "$root/usr/bin/morvex-capture" --quiet --size 320x240 --fps 10 \
    --start 46000 --end 46500 showcase.xml frames; then
    fail "morvex-capture failed; its log: $(cat "$work/showcase/Errorlog.txt")"
fi
frames=("$work"/showcase/frames/frame-*.png)
[ "${#frames[@]}" -eq 6 ] || fail "${#frames[@]} frames captured, not 6"
for colours in $("$here/frame_measures.py" colours "${frames[@]}"); do
    [ "$colours" -gt 1000 ] || fail "a captured frame of the drop has only $colours colours"
done
[ ! -s "$work/showcase/Errorlog.txt" ] || fail "the capture's log: $(cat "$work/showcase/Errorlog.txt")"
grep -q '^steady ' "$work/showcase/showcase.ogg.beats" 2>/dev/null ||
    fail "Flock.so kept no beats of the music beside it in the copy"

# The last second, played with its music.
if ! run_unpacked "$root/usr/bin/morvex-player" showcase.xml 59000 255 1.0 nosetup; then
    fail "morvex-player failed; its log: $(cat "$work/showcase/Errorlog.txt")"
fi
[ ! -s "$work/showcase/Errorlog.txt" ] || fail "the player's log: $(cat "$work/showcase/Errorlog.txt")"
[ -s "$work/showcase/music.raw" ] || fail "the player played no music"

# The tutorial's first step written by the unpacked morvex package, which
# finds the unpacked catalogues, and found clean by the unpacked linter.
mkdir "$work/first-demo"
cp "$root/usr/share/doc/morvex/docs/first-demo/step1.py" \
    "$root/usr/share/morvex/demos/flock/flock-120bpm.ogg" "$work/first-demo"
packages=$root/usr/lib/python3/dist-packages
found=$(run_bare "$work/first-demo" PYTHONPATH="$packages" PYTHONDONTWRITEBYTECODE=1 \
    python3 -c 'import morvex; print(morvex.__file__)' 2>&1 || true)
[ "$found" = "$packages/morvex/__init__.py" ] || fail "python3 imported morvex as: $found"
if ! run_bare "$work/first-demo" PYTHONPATH="$packages" PYTHONDONTWRITEBYTECODE=1 \
    python3 step1.py first-demo.xml > "$work/step1.log" 2>&1; then
    fail "the unpacked package did not write the tutorial's first step: $(cat "$work/step1.log")"
elif ! run_bare "$work/first-demo" "$root/usr/bin/morvex-lint" first-demo.xml \
    > "$work/lint.log" 2>&1; then
    fail "the unpacked linter finds fault with the first step: $(cat "$work/lint.log")"
fi

# What the dynamic loader started: the unpacked libraries, nothing of the trees.
started=$(sed -n 's/.*calling init: //p' "$work"/loaded.* | sort -u)
for library in Kelvane.so Flock.so; do
    echo "$started" | grep -qxF "$root/usr/lib/morvex/$library" ||
        fail "$library was not loaded from the unpacked root"
done
if echo "$started" | grep -E "^($build|$source)/"; then
    fail "files of the build or source tree were loaded (above)"
fi

finish "$(basename "$deb") unpacked into an empty root plays a copied demo"
