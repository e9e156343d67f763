/*
 * Draws the toolkit's primitives in immediate mode, manages nested clip rectangles and owns the
 * one installed painter. Each primitive pushes its colour on the GL state cache, sends its
 * vertices and pops the colour again. Clipping rests on the cache too: PushClip pushes just the
 * bounds that shrink the current rectangle and records the result for that depth, and PopClip
 * compares neighbouring records to learn which bounds to pop. Font requests are passed on to the
 * font cache, apart from CreateFont, which builds a font directly.
 */
#include "gui_painter.h"

#include "font_cache.h"
#include "gl_state_cache.h"
#include "gui_font.h"
#include "programming_error.h"

#include <GL/glew.h>

namespace {

// Owned here: SetPainter deletes it when another painter or null takes its place.
GUIPainter* installed = nullptr;

// Opens one primitive in its colour; the colour goes through the cache, so
// OpenGL only hears of it when it changes.
void BeginPrimitive(GLenum mode, uint32_t colour)
{
    PushGLState(GLStateId::Color, colour);
    glBegin(mode);
}

void EndPrimitive()
{
    glEnd();
    PopGLState(GLStateId::Color);
}

void Vertex(int32_t x, int32_t y)
{
    glVertex2d(static_cast<double>(x), static_cast<double>(y));
}

}  // namespace

GUIPainter::GUIPainter()
{
    // The font defaults are shared by the whole program, not held per painter, so constructing
    // another painter resets them for everyone.
    ResetFontDefaults();
}

void GUIPainter::DrawPoint(int32_t x, int32_t y, uint32_t colour)
{
    BeginPrimitive(GL_POINTS, colour);
    Vertex(x, y);
    EndPrimitive();
}

void GUIPainter::DrawHLine(int32_t x, int32_t y, int32_t length, uint32_t colour)
{
    BeginPrimitive(GL_LINES, colour);
    Vertex(x, y);
    Vertex(x + length, y);
    EndPrimitive();
}

void GUIPainter::DrawVLine(int32_t x, int32_t y, int32_t length, uint32_t colour)
{
    BeginPrimitive(GL_LINES, colour);
    Vertex(x, y);
    Vertex(x, y + length);
    EndPrimitive();
}

void GUIPainter::FillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour)
{
    // A strip needs this zigzag order, left and right on top, then left and right below; going
    // round the corners would not fill the rectangle.
    BeginPrimitive(GL_TRIANGLE_STRIP, colour);
    Vertex(x, y);
    Vertex(x + width, y);
    Vertex(x, y + height - 1);
    Vertex(x + width, y + height - 1);
    EndPrimitive();
}

void GUIPainter::DrawRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour)
{
    // The loop passes through the outermost pixels themselves, hence the - 1: x = 10 and width = 5
    // put the corners at 10 and 14.
    BeginPrimitive(GL_LINE_LOOP, colour);
    Vertex(x, y);
    Vertex(x + width - 1, y);
    Vertex(x + width - 1, y + height - 1);
    Vertex(x, y + height - 1);
    EndPrimitive();
}

void GUIPainter::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour)
{
    BeginPrimitive(GL_LINES, colour);
    Vertex(x1, y1);
    Vertex(x2, y2);
    EndPrimitive();
}

// The dark lines lie at x + width and y + height, one pixel further out than DrawRect puts its
// right and bottom edges.
void GUIPainter::DrawBevel(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t light,
                           uint32_t dark)
{
    DrawHLine(x, y, width, light);
    DrawVLine(x, y, height, light);
    DrawHLine(x, y + height, width, dark);
    DrawVLine(x + width, y, height, dark);
}

int32_t GUIPainter::PushClip(int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    // The deepest level allowed is 255, the last index of the record arrays.
    if (clipDepth_ > kClipLevels - 2) {
        RaiseProgrammingError("GUI clip stack overflow");
    }
    if (clipDepth_ == 0) {
        PushFirstClip(left, right, top, bottom);
    } else {
        PushNarrowedClip(left, right, top, bottom);
    }
    // Has to follow the pushes, because it reads the resulting rectangle back from the cache.
    RecordClipLevel(clipDepth_ + 1);
    return ++clipDepth_;
}

// Pushes all four bounds whatever their values, as there is no rectangle yet to compare with, and
// then switches the clip planes on.
void GUIPainter::PushFirstClip(int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    PushGLState(GLStateId::ClipMinX, static_cast<uint32_t>(left));
    PushGLState(GLStateId::ClipMaxX, static_cast<uint32_t>(right));
    PushGLState(GLStateId::ClipMinY, static_cast<uint32_t>(top));
    PushGLState(GLStateId::ClipMaxY, static_cast<uint32_t>(bottom));
    PushGLState(GLStateId::ClipPlanes, 1);
}

// Only the bounds that tighten the current rectangle are pushed.
void GUIPainter::PushNarrowedClip(int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    // Inside 0..100, a push of 20..150 pushes just the left bound and leaves 20..100. One of
    // 120..150 leaves 120..100, an empty range in which nothing is drawn. These comparisons are
    // strict, so an equal bound is not pushed; PopClip relies on that.
    const int32_t d = clipDepth_;
    if (left > clipLeft_[d]) {
        PushGLState(GLStateId::ClipMinX, static_cast<uint32_t>(left));
    }
    if (right < clipRight_[d]) {
        PushGLState(GLStateId::ClipMaxX, static_cast<uint32_t>(right));
    }
    if (top > clipTop_[d]) {
        PushGLState(GLStateId::ClipMinY, static_cast<uint32_t>(top));
    }
    if (bottom < clipBottom_[d]) {
        PushGLState(GLStateId::ClipMaxY, static_cast<uint32_t>(bottom));
    }
}

void GUIPainter::RecordClipLevel(int32_t level)
{
    // The cast back to signed restores negative bounds, which the cache holds as unsigned values.
    clipLeft_[level] = static_cast<int32_t>(GetGLState(GLStateId::ClipMinX));
    clipRight_[level] = static_cast<int32_t>(GetGLState(GLStateId::ClipMaxX));
    clipTop_[level] = static_cast<int32_t>(GetGLState(GLStateId::ClipMinY));
    clipBottom_[level] = static_cast<int32_t>(GetGLState(GLStateId::ClipMaxY));
}

void GUIPainter::PopClip()
{
    const int32_t d = clipDepth_;
    if (d == 0) {
        RaiseProgrammingError("GUI clip stack popped while empty");
    }
    clipDepth_ = d - 1;
    // Level 1 pushed every bound and the planes, and level 0 is never recorded, so comparing the
    // two would pop the wrong set.
    if (d == 1) {
        PopGLState(GLStateId::ClipPlanes);
        PopGLState(GLStateId::ClipMinX);
        PopGLState(GLStateId::ClipMaxX);
        PopGLState(GLStateId::ClipMinY);
        PopGLState(GLStateId::ClipMaxY);
        return;
    }
    // Exactly what the push of level d tightened.
    if (clipLeft_[d - 1] < clipLeft_[d]) {
        PopGLState(GLStateId::ClipMinX);
    }
    if (clipRight_[d] < clipRight_[d - 1]) {
        PopGLState(GLStateId::ClipMaxX);
    }
    if (clipTop_[d - 1] < clipTop_[d]) {
        PopGLState(GLStateId::ClipMinY);
    }
    if (clipBottom_[d] < clipBottom_[d - 1]) {
        PopGLState(GLStateId::ClipMaxY);
    }
}

void GUIPainter::SetDefaultFontSize(int32_t size)
{
    SetDefaultFontSizeValue(size);
}

int32_t GUIPainter::GetDefaultFontSize()
{
    return DefaultFontSizeValue();
}

const String& GUIPainter::GetDefaultFontName()
{
    return DefaultFontNameValue();
}

GUIFont* GUIPainter::AcquireFont(const String& name, int32_t size)
{
    return AcquireCachedFont(*this, name, size);
}

void GUIPainter::ReleaseFont(GUIFont* font)
{
    ReleaseCachedFont(font);
}

// The caller owns the result. A font that cannot be loaded makes the atlas constructor throw
// BasicException.
GUIFont* GUIPainter::CreateFont(const String& name, int32_t size)
{
    return new GUITexturedFont(name, size);
}

void SetPainter(GUIPainter* painter)
{
    // Installing the painter that is already installed must not delete it.
    if (installed != painter) {
        delete installed;
    }
    installed = painter;
}

GUIPainter& Painter()
{
    if (installed == nullptr) {
        RaiseProgrammingError("no GUI painter installed");
    }
    return *installed;
}

bool HasPainter()
{
    return installed != nullptr;
}
