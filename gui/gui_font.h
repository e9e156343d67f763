#pragma once

#include "byte_string.h"
#include "gui_glyph_atlas.h"

#include <cstdint>

// A font at one pixel size that writes text. It owns its glyph atlas.
class GUIFont {
public:
    explicit GUIFont(GUIGlyphAtlas* atlas) : atlas_(atlas) {}
    virtual ~GUIFont() { delete atlas_; }
    GUIFont(const GUIFont&) = delete;
    GUIFont& operator=(const GUIFont&) = delete;

    // One character (code 0..255) with its pen at x and its text row's top
    // at y, in window pixels; colour 0xAARRGGBB.
    virtual void DrawGlyph(int32_t x, int32_t y, int32_t code, uint32_t colour, double z) = 0;

    // Writes text from left to right; with skipWhiteSpace, blanks, tabs,
    // line feeds and carriage returns are not drawn but still advance the
    // pen. Returns the text's length.
    int32_t DrawText(int32_t x, int32_t y, const String& text, uint32_t colour,
                     bool skipWhiteSpace, double z);
    // Width in whole pixels of count characters from first (-1: to the end).
    int32_t TextWidth(const String& text, int32_t first, int32_t count) const;

    int32_t GetSize() const { return atlas_->size; }
    const String& GetName() const { return atlas_->name; }
    const GUIGlyphAtlas& Atlas() const { return *atlas_; }

protected:
    GUIGlyphAtlas* atlas_;
};

// The font of this toolkit: each character is one textured, alpha-blended
// quad from the atlas.
class GUITexturedFont : public GUIFont {
public:
    // Loads the atlas; throws BasicException when the font cannot be loaded.
    GUITexturedFont(const String& name, int32_t size);

    void DrawGlyph(int32_t x, int32_t y, int32_t code, uint32_t colour, double z) override;
};
