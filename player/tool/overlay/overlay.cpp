#include "overlay.h"

#include "basic_exception.h"
#include "gl_state_cache.h"
#include "gui_font.h"
#include "log.h"
#include "overlay_gl_states.h"

#include <algorithm>

namespace {

// The setup window's font, from the working directory.
const char kFontName[] = "FreeSerif.ttf";
constexpr int32_t kFontSize = 16;
constexpr int32_t kRowHeight = kFontSize + kFontSize / 4;
constexpr int32_t kMargin = 8;    // from the window's corner to the panel
constexpr int32_t kPadding = 6;   // from the panel's edge to the text
constexpr int32_t kColumnGap = kFontSize;

// Three quarters black: white text stays readable on a white picture, and
// the picture still shows through.
constexpr uint32_t kPanelColour = 0xC0000000u;
// The keys stand out in amber, their actions in white.
constexpr uint32_t kActionColour = 0xFFFFFFFFu;

uint32_t ToneColour(OverlayTone tone)
{
    switch (tone) {
    case OverlayTone::kError:
        return 0xFFFF7070u;
    case OverlayTone::kKey:
        return 0xFFFFD060u;
    case OverlayTone::kPlain:
        break;
    }
    return 0xFFFFFFFFu;
}

std::unique_ptr<GUIFont> LoadFont(GUIPainter& painter)
{
    // The overlay may be made in the middle of a demo's run.
    DefaultPixelUnpacking unpacking;
    try {
        return std::unique_ptr<GUIFont>(painter.CreateFont(String(kFontName), kFontSize));
    } catch (const BasicException& failure) {
        const std::string reason = failure.Message();
        const bool endsLine = !reason.empty() && reason.back() == '\n';
        LogFormatted("The tool overlay shows no text: \"%s\" could not be loaded from the "
                     "working directory: %s%s",
                     kFontName, reason.c_str(), endsLine ? "" : "\n");
        return nullptr;
    }
}

}  // namespace

ToolOverlay::ToolOverlay(int32_t windowWidth, int32_t windowHeight)
    : windowWidth_(windowWidth), windowHeight_(windowHeight), font_(LoadFont(painter_))
{
}

ToolOverlay::~ToolOverlay() = default;

void ToolOverlay::Draw(const OverlayStatus& status)
{
    // A long error is wrapped rather than cut by the window's edge.
    const int32_t textWidth = windowWidth_ - 2 * (kMargin + kPadding);
    const TextMeasure measure = [this](const std::string& text) { return TextWidth(text); };
    const std::vector<OverlayRow> rows = WrapRows(OverlayRows(status), textWidth, measure);
    const int32_t keyColumn = KeyColumn(rows);
    const OverlayRect panel = PanelFor(rows, keyColumn);
    OverlayDrawingStates states(windowWidth_, windowHeight_);
    // FillRect's bottom edge lies at y + height - 1, which leaves its last
    // row of pixels uncovered: one more makes the panel exactly `panel`.
    painter_.FillRect(panel.x, panel.y, panel.width, panel.height + 1, kPanelColour);
    if (font_)
        DrawRows(rows, panel, keyColumn);
    lastPanel_ = panel;
}

// Without a font the panel keeps the size of text at half an em a
// character, so that it still marks where the overlay is.
int32_t ToolOverlay::TextWidth(const std::string& text) const
{
    if (!font_)
        return static_cast<int32_t>(text.size()) * kFontSize / 2;
    return font_->TextWidth(String(text.c_str()), 0, -1);
}

// Where the actions of the key list start: after the widest key.
int32_t ToolOverlay::KeyColumn(const std::vector<OverlayRow>& rows) const
{
    int32_t widest = 0;
    for (const OverlayRow& row : rows) {
        if (row.tone == OverlayTone::kKey)
            widest = std::max(widest, TextWidth(row.text));
    }
    return widest + kColumnGap;
}

OverlayRect ToolOverlay::PanelFor(const std::vector<OverlayRow>& rows, int32_t keyColumn) const
{
    int32_t width = 0;
    for (const OverlayRow& row : rows) {
        const int32_t rowWidth = row.action.empty() ? TextWidth(row.text)
                                                    : keyColumn + TextWidth(row.action);
        width = std::max(width, rowWidth);
    }
    const auto height = static_cast<int32_t>(rows.size()) * kRowHeight;
    return {kMargin, kMargin, width + 2 * kPadding, height + 2 * kPadding};
}

void ToolOverlay::DrawRows(const std::vector<OverlayRow>& rows, const OverlayRect& panel,
                           int32_t keyColumn)
{
    const int32_t x = panel.x + kPadding;
    int32_t y = panel.y + kPadding;
    // The atlas bound once around all rows: each text then finds its
    // texture in place, and the cache sends nothing for it.
    PushTexture2D(true);
    PushBoundTexture(font_->Atlas().texture);
    for (const OverlayRow& row : rows) {
        font_->DrawText(x, y, String(row.text.c_str()), ToneColour(row.tone), true, 0.0);
        if (!row.action.empty()) {
            font_->DrawText(x + keyColumn, y, String(row.action.c_str()), kActionColour, true,
                            0.0);
        }
        y += kRowHeight;
    }
    PopBoundTexture();
    PopTexture2D();
}
