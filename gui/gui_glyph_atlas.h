#pragma once

#include "byte_string.h"
#include "glyph_raster.h"

#include <cstdint>

// What every kind of font data knows: the font file's name and the pixel
// size it was loaded at.
class GUIFontData {
public:
    GUIFontData(const String& fontName, int32_t pixelSize) : size(pixelSize), name(fontName) {}
    virtual ~GUIFontData() = default;
    GUIFontData(const GUIFontData&) = delete;
    GUIFontData& operator=(const GUIFontData&) = delete;

    int32_t size;
    String name;
};

// One font at one pixel size as one OpenGL texture: the characters 0 to 255
// in a grid of 16 x 16 cells of size x size texels, with their metrics.
// Needs a current GL context and an installed GL state cache.
class GUIGlyphAtlas : public GUIFontData {
public:
    // Throws BasicException when the font cannot be loaded.
    GUIGlyphAtlas(const String& fontName, int32_t pixelSize);
    ~GUIGlyphAtlas() override;

    GlyphMetrics metrics;
    int32_t side = 0;       // the texture is side x side texels
    uint32_t texture = 0;   // its OpenGL name
};
