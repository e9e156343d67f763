#!/bin/bash
# Fuzzes the font loader (FreeType into the glyph atlas image) for SECONDS
# seconds.
#   scripts/fuzz-font.sh SECONDS [BUILD_DIR]
# Builds fuzz_font_atlas with clang, libFuzzer, ASan and UBSan in BUILD_DIR
# (default build-fuzz). Its seeds are the small fonts of
# tests/fuzz/corpus_font_atlas and, made afresh, subsets of Debian's
# FreeSerif and DejaVu fonts (fontTools, from python3-fonttools), each
# behind the byte that picks the pixel size. Fails when it finds a crash, a leak, a timeout or
# undefined behaviour; the input that caused it is kept in
# BUILD_DIR/fuzz-artifacts-font.
set -euo pipefail

source "$(dirname "$0")/fuzz-common.sh"
fuzz_arguments "$0" "$@"

fuzz_build "$build" fuzz_font_atlas

corpus=$(mktemp -d "${TMPDIR:-/tmp}/corpus_font_atlas.XXXXXX")
work=$(mktemp -d "${TMPDIR:-/tmp}/font_subsets.XXXXXX")
trap 'rm -rf "$corpus" "$work"' EXIT
cp "$root"/tests/fuzz/corpus_font_atlas/* "$corpus"/

# Small real fonts: a few glyphs each, so that mutations reach their tables.
fonts=/usr/share/fonts/truetype
n=0
for font in "$fonts/freefont/FreeSerif.ttf" "$fonts/dejavu/DejaVuSans.ttf"; do
    for text in "Aa" "Wg .,"; do
        n=$((n + 1))
        /usr/bin/python3 -m fontTools.subset "$font" --text="$text" \
            --output-file="$work/$n.ttf" 2> /dev/null
        for size_byte in '\x07' '\x00' '\x0b'; do
            { printf "$size_byte"; cat "$work/$n.ttf"; } > "$corpus/subset_${n}_${size_byte:2}.ttf"
        done
    done
done

TMPDIR=$work fuzz_run "$build/tests/fuzz/fuzz_font_atlas" "$seconds" "$corpus" \
    "$build/fuzz-artifacts-font" -max_len=16384
