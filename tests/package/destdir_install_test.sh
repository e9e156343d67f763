#!/bin/bash
# Installs the build under a DESTDIR with the prefix /usr, as the Debian
# package does (the other package tests use this install), and checks what
# went where: the programs, each with a manual page that groff reads without
# a warning; the effect libraries; the SDK, found by pkg-config through
# PKG_CONFIG_SYSROOT_DIR; the demos with their music and font.
#   destdir_install_test.sh BUILD_DIR DESTDIR VERSION
set -euo pipefail
build=$1
root=$2
version=$3
usr=$root/usr

rm -rf "$root"
DESTDIR=$root cmake --install "$build" --prefix /usr > /dev/null

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=test_steps.sh
. "$here/test_steps.sh"

for file in bin/morvex-player bin/morvex-capture bin/morvex-lint bin/morvex-beats \
    lib/morvex/Kelvane.so lib/morvex/Flock.so \
    include/morvex/morvex.h include/morvex/morvex_beat.h include/morvex/morvex_swarm.h \
    include/morvex/morvex_texture.h include/morvex/gl_state_cache.h \
    share/doc/morvex/README.md share/doc/morvex/docs/kelvane.md share/doc/morvex/docs/flock.md \
    share/doc/morvex/examples/effect-template/CMakeLists.txt share/morvex/demos/README \
    lib/python3/dist-packages/morvex/__init__.py lib/python3/dist-packages/morvex/catalogue.py; do
    [ -f "$usr/$file" ] || fail "no $file"
done
[ ! -e "$usr/bin/player" ] || fail "the player is installed as bin/player"

for program in "$usr"/bin/*; do
    [ -e "$program" ] || continue
    page=$usr/share/man/man1/$(basename "$program").1
    if [ ! -f "$page" ]; then
        fail "no manual page for $(basename "$program")"
    elif [ -n "$(groff -man -ww -z "$page" 2>&1)" ]; then
        fail "groff warns about $page: $(groff -man -ww -z "$page" 2>&1)"
    fi
done

for demo in showcase kelvane flock; do
    folder=$usr/share/morvex/demos/$demo
    [ -f "$folder/$demo.xml" ] || fail "no description in $folder"
    [ -f "$folder/SDL.ini" ] || fail "no SDL.ini in $folder"
    music=$(sed -n 's/.*InputMusicFile="\([^"]*\)".*/\1/p' "$folder/$demo.xml" 2>/dev/null || true)
    [ "$(head -c 4 "$folder/$music" 2>/dev/null)" = OggS ] || fail "no Ogg music $music in $folder"
    [ "$(head -c 4 "$folder/FreeSerif.ttf" 2>/dev/null | od -An -tx1 | tr -d ' ')" = 00010000 ] ||
        fail "no TrueType font FreeSerif.ttf in $folder"
done

# The SDK as a plug-in author's build sees it through a sysroot.
pc=$(find "$root" -name morvex.pc 2>/dev/null || true)
if [ -z "$pc" ]; then
    fail "no morvex.pc"
    finish ""
fi
export PKG_CONFIG_PATH=${pc%/morvex.pc} PKG_CONFIG_SYSROOT_DIR=$root
[ "$(pkg-config --modversion morvex)" = "$version" ] || fail "morvex.pc has not the version $version"
cflags=$(pkg-config --cflags morvex)
libs=$(pkg-config --libs morvex)
case " $cflags " in *" -I$usr/include/morvex "*) ;; *) fail "cflags without the headers: $cflags" ;; esac
case " $libs " in *" -lmorvex_glstate "*) ;; *) fail "libs without the GL state cache: $libs" ;; esac
for archive in libmorvex_glstate.a libmorvex_common.a; do
    found=no
    for flag in $libs; do
        case $flag in -L*) [ -f "${flag#-L}/$archive" ] && found=yes ;; esac
    done
    [ "$found" = yes ] || fail "$archive is in no -L folder of: $libs"
done
[ -f "$(pkg-config --variable=effectlibdir morvex)/Kelvane.so" ] ||
    fail "effectlibdir does not hold Kelvane.so: $(pkg-config --variable=effectlibdir morvex)"
[ -d "$(pkg-config --variable=demodir morvex)/showcase" ] ||
    fail "demodir does not hold the showcase: $(pkg-config --variable=demodir morvex)"

finish "the install under $root is complete"
