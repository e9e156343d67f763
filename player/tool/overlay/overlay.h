#pragma once

// The tool mode's overlay: a dark translucent panel in the window's top-left
// corner with the demo time, the frame's cost, the pause and loop marks, the
// last error and, on request, the list of keys. It is drawn with the GUI
// toolkit's text over the demo's finished frame, through the GL state cache,
// and leaves every state as the demo left it.

#include "overlay_text.h"

#include "gui_painter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GUIFont;

// A rectangle of window pixels, y from the top edge; every pixel with
// x in x..x+width-1 and y in y..y+height-1.
struct OverlayRect {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

class ToolOverlay {
public:
    // Needs a current GL context and an installed GL state cache: the font's
    // atlas is made here, once, so make one overlay per window. A font that
    // cannot be loaded is logged then, in one line, and leaves an overlay
    // that draws its panel only.
    ToolOverlay(int32_t windowWidth, int32_t windowHeight);
    // Deletes the atlas: its context must still be current.
    ~ToolOverlay();
    ToolOverlay(const ToolOverlay&) = delete;
    ToolOverlay& operator=(const ToolOverlay&) = delete;

    // Draws over the current frame, in whole-window pixels, whatever the
    // viewport; to be called after the demo's frame and before the swap.
    void Draw(const OverlayStatus& status);

    // Where the last Draw put its panel (empty before the first).
    OverlayRect LastPanel() const { return lastPanel_; }
    bool HasFont() const { return font_ != nullptr; }

private:
    int32_t TextWidth(const std::string& text) const;
    int32_t KeyColumn(const std::vector<OverlayRow>& rows) const;
    OverlayRect PanelFor(const std::vector<OverlayRow>& rows, int32_t keyColumn) const;
    void DrawRows(const std::vector<OverlayRow>& rows, const OverlayRect& panel,
                  int32_t keyColumn);

    int32_t windowWidth_;
    int32_t windowHeight_;
    // A painter of its own, never installed: the overlay only needs its
    // primitives, and must not take the place of a screen's painter. (Its
    // constructor resets the toolkit's default font to FreeSerif at 14,
    // which only a screen's widgets read, and the tool mode has none.)
    GUIPainter painter_;
    std::unique_ptr<GUIFont> font_;
    OverlayRect lastPanel_{};
};
