#pragma once

// The drawing back end of the toolkit: immediate-mode OpenGL primitives in
// window pixels (origin top-left, y down), a stack of clip rectangles made
// with the GL state cache's four clip planes, and the font operations.
// Colours are 0xAARRGGBB. Exactly one painter is installed at a time.

#include "byte_string.h"

#include <cstdint>

class GUIFont;

constexpr int32_t kClipLevels = 256;

class GUIPainter {
public:
    // Clip depth 0; sets the default font to "FreeSerif.ttf" at 14 pixels.
    // Makes no GL call.
    GUIPainter();
    // Tests install painters of their own, and SetPainter deletes through
    // this type.
    virtual ~GUIPainter() = default;
    GUIPainter(const GUIPainter&) = delete;
    GUIPainter& operator=(const GUIPainter&) = delete;

    // Each primitive is one glBegin/glEnd pair, its colour pushed on the
    // cache's Color state and popped afterwards.
    virtual void DrawPoint(int32_t x, int32_t y, uint32_t colour);
    virtual void DrawHLine(int32_t x, int32_t y, int32_t length, uint32_t colour);
    virtual void DrawVLine(int32_t x, int32_t y, int32_t length, uint32_t colour);
    // Right edge at x + width, bottom edge at y + height - 1.
    virtual void FillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour);
    virtual void DrawRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour);
    virtual void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);
    // A 3D frame: light along the top and left, dark along the bottom and
    // right (raised); swap the colours for a sunken look.
    virtual void DrawBevel(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t light,
                           uint32_t dark);

    // Narrows drawing to x in left..right and y in top..bottom (ends
    // included), intersected with the current rectangle. Returns the new
    // depth. Past 255 levels it is a programming error.
    virtual int32_t PushClip(int32_t left, int32_t right, int32_t top, int32_t bottom);
    // Popping with nothing pushed is a programming error.
    virtual void PopClip();

    virtual void SetDefaultFontSize(int32_t size);
    virtual int32_t GetDefaultFontSize();
    virtual const String& GetDefaultFontName();
    // A shared font, one reference more (see font_cache.h).
    virtual GUIFont* AcquireFont(const String& name, int32_t size);
    virtual void ReleaseFont(GUIFont* font);
    // A new font of its own, not shared.
    virtual GUIFont* CreateFont(const String& name, int32_t size);

    int32_t ClipDepth() const { return clipDepth_; }

private:
    void PushFirstClip(int32_t left, int32_t right, int32_t top, int32_t bottom);
    void PushNarrowedClip(int32_t left, int32_t right, int32_t top, int32_t bottom);
    void RecordClipLevel(int32_t level);

    int32_t clipLeft_[kClipLevels] = {};
    int32_t clipRight_[kClipLevels] = {};
    int32_t clipTop_[kClipLevels] = {};
    int32_t clipBottom_[kClipLevels] = {};
    int32_t clipDepth_ = 0;
};

// Deletes the installed painter, if any, and installs this one (null
// uninstalls).
void SetPainter(GUIPainter* painter);
// The installed painter; none is a programming error.
GUIPainter& Painter();
bool HasPainter();
