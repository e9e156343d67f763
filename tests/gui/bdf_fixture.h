#pragma once

// Small BDF fonts written by the tests: bitmap fonts whose glyphs come out
// of FreeType as 1-bit bitmaps, at exactly the sizes and shapes a test
// needs (a glyph far larger than its cell among them).

#include <string>

// A font at pixel size 16 with 'A' (65) as a 9 x 2 pattern, rows
// 111111111 and 101010100, and character 255 as a solid 40 x 40 block.
inline std::string ProbeBdfFont()
{
    std::string bdf =
        "STARTFONT 2.1\n"
        "FONT -test-probe-medium-r-normal--16-160-75-75-c-80-iso10646-1\n"
        "SIZE 16 75 75\n"
        "FONTBOUNDINGBOX 40 40 0 -4\n"
        "STARTPROPERTIES 3\n"
        "PIXEL_SIZE 16\n"
        "FONT_ASCENT 14\n"
        "FONT_DESCENT 2\n"
        "ENDPROPERTIES\n"
        "CHARS 2\n"
        "STARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 9 0\nBBX 9 2 0 0\nBITMAP\n"
        "FF80\nAA00\nENDCHAR\n"
        "STARTCHAR block\nENCODING 255\nSWIDTH 500 0\nDWIDTH 40 0\nBBX 40 40 0 -4\nBITMAP\n";
    for (int row = 0; row < 40; ++row) {
        bdf += "FFFFFFFFFF\n";
    }
    bdf += "ENDCHAR\nENDFONT\n";
    return bdf;
}
