/*
 * Writes text as textured quads cut from a glyph atlas. DrawText walks the string with a pen
 * counted in 1/64 pixel, hands each character it does not skip to the virtual DrawGlyph, and moves
 * on by that character's advance; TextWidth adds up the same advances without drawing. Texture and
 * blend states go through the GL state cache in matching push and pop brackets. The glyph colour
 * goes straight to OpenGL instead, so DrawText has the cache resend its own colour when the two
 * differ.
 */
#include "gui_font.h"

#include "gl_state_cache.h"
#include "programming_error.h"

#include <GL/glew.h>

#include <limits>

namespace {

// Texturing from the atlas and alpha blending: what every glyph needs.
void PushGlyphStates(uint32_t texture)
{
    PushTexture2D(true);
    PushBoundTexture(texture);
    PushGLState(GLStateId::Blend, 1);
    PushGLState(GLStateId::BlendSrc, GL_SRC_ALPHA);
    PushGLState(GLStateId::BlendDst, GL_ONE_MINUS_SRC_ALPHA);
}

// Must undo the five pushes of PushGlyphStates one for one, or the cache's stacks drift with each
// glyph.
void PopGlyphStates()
{
    PopGLState(GLStateId::BlendSrc);
    PopGLState(GLStateId::BlendDst);
    PopGLState(GLStateId::Blend);
    PopTexture2D();
    PopBoundTexture();
}

bool IsWhiteSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Whole pixel of a pen in 1/64 pixel, rounded down: 1184 is 18.5 pixels and gives 18. Values
// beyond int32_t are clamped.
int32_t PenPixel(int64_t pen)
{
    const int64_t pixel = pen >> 6;
    if (pixel > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (pixel < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(pixel);
}

// Splits 0xAARRGGBB into OpenGL's order: 0x80FF0000 becomes red 1, green 0, blue 0, alpha about
// 0.5.
void SendGlyphColour(uint32_t colour)
{
    constexpr float k = 1.0f / 255.0f;
    glColor4f(static_cast<float>((colour >> 16) & 0xFFu) * k,
              static_cast<float>((colour >> 8) & 0xFFu) * k,
              static_cast<float>(colour & 0xFFu) * k,
              static_cast<float>((colour >> 24) & 0xFFu) * k);
}

}  // namespace

int32_t GUIFont::DrawText(int32_t x, int32_t y, const String& text, uint32_t colour,
                          bool skipWhiteSpace, double z)
{
    const int32_t length = text.Length();
    if (length == 0) {
        return 0;
    }
    // Set once around the whole text, so that the glyphs' own brackets find
    // their states in place and send nothing.
    PushGlyphStates(atlas_->texture);
    int64_t pen = static_cast<int64_t>(x) * 64;
    bool drewGlyph = false;
    for (int32_t i = 0; i < length; ++i) {
        // Bytes from 128 up would be negative as a signed char and index in front of the metrics
        // arrays.
        const auto c = static_cast<unsigned char>(text.At(i));
        if (!skipWhiteSpace || !IsWhiteSpace(c)) {
            DrawGlyph(PenPixel(pen), y, c, colour, z);
            drewGlyph = true;
        }
        // From 16.16 to 1/64 pixel: an advance of 8.5 pixels, 557056, becomes 544. Keeping the
        // fraction in the pen stops rounding errors from adding up along the text.
        pen += atlas_->metrics.advance[c] >> 10;
    }
    PopGlyphStates();
    // The glyphs set OpenGL's colour behind the cache's back; put the
    // cache's colour back so that the next primitive is drawn in it.
    if (drewGlyph && colour != GetGLState(GLStateId::Color)) {
        ResendGLState(GLStateId::Color);
    }
    return length;
}

// The fraction is dropped only once, from the total: three advances of 8.5 pixels give 25, not 24.
// A negative first counts as 0, and a first beyond the end gives 0.
int32_t GUIFont::TextWidth(const String& text, int32_t first, int32_t count) const
{
    uint32_t sum = 0;
    int32_t measured = 0;
    for (int32_t i = first < 0 ? 0 : first; i < text.Length(); ++i) {
        if (count >= 0 && measured == count) {
            break;
        }
        const auto c = static_cast<unsigned char>(text.At(i));
        sum += static_cast<uint32_t>(atlas_->metrics.advance[c] >> 10);
        ++measured;
    }
    return static_cast<int32_t>(sum >> 6);
}

GUITexturedFont::GUITexturedFont(const String& name, int32_t size)
    : GUIFont(new GUIGlyphAtlas(name, size))
{
}

void GUITexturedFont::DrawGlyph(int32_t x, int32_t y, int32_t code, uint32_t colour, double z)
{
    if (code < 0 || code >= kGlyphCount) {
        RaiseProgrammingError("glyph code outside 0..255");
    }
    const GUIGlyphAtlas& atlas = *atlas_;
    const GlyphMetrics& m = atlas.metrics;
    const int32_t s = atlas.size;
    const double side = atlas.side;
    // At size 16 in an atlas of side 256, code 65 starts at u = 16/256 = 0.0625 and v = 64/256 =
    // 0.25.
    const double uLeft = static_cast<double>(s * (code % kGlyphGridColumns)) / side;
    const double vTop = static_cast<double>(s * (code / kGlyphGridColumns)) / side;
    const double uRight = uLeft + m.width[code] / side;
    const double vBottom = vTop + m.height[code] / side;
    // The baseline lies two thirds of the size below the row's top.
    const double x0 = static_cast<double>(x) + m.left[code];
    // With size 14 the baseline is 9 pixels down, so y = 100 and a top of 10 put the quad's upper
    // edge at 99.
    const double y0 = static_cast<double>(y) + (2 * s / 3) - static_cast<double>(m.top[code]);
    const double x1 = x0 + m.width[code];
    const double y1 = y0 + m.height[code];

    PushGlyphStates(atlas.texture);
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 0.0f, 1.0f);
    SendGlyphColour(colour);
    // The image's first row is at v = 0 and window y runs down, so vTop belongs with y0 and
    // vBottom with y1.
    glTexCoord2d(uLeft, vBottom);
    glVertex3d(x0, y1, z);
    glTexCoord2d(uRight, vBottom);
    glVertex3d(x1, y1, z);
    glTexCoord2d(uRight, vTop);
    glVertex3d(x1, y0, z);
    glTexCoord2d(uLeft, vTop);
    glVertex3d(x0, y0, z);
    glEnd();
    PopGlyphStates();
}
