#include "gui_font.h"
#include "gui_painter.h"
#include "gui_widgets.h"

namespace {

const String& ChosenName(const String& fontName)
{
    return fontName.Length() == 0 ? Painter().GetDefaultFontName() : fontName;
}

int32_t ChosenSize(int32_t fontSize)
{
    return fontSize == 0 ? Painter().GetDefaultFontSize() : fontSize;
}

}  // namespace

GUITextWidget::GUITextWidget(GUIController* owner, int32_t left, int32_t top, int32_t w,
                             int32_t h, int32_t widgetId, uint32_t textColour, int32_t fontSize,
                             const String& fontName)
    : GUIWidget(owner, left, top, w, h, widgetId), textColor(textColour)
{
    font = Painter().AcquireFont(ChosenName(fontName), ChosenSize(fontSize));
}

GUITextWidget::~GUITextWidget()
{
    // Widgets still waiting for deferred deletion when the painter is gone
    // (at the end of the program) have nothing left to release into.
    if (HasPainter()) {
        Painter().ReleaseFont(font);
    }
}

void GUITextWidget::SetTextColor(uint32_t colour)
{
    textColor = colour;
}

void GUITextWidget::SetFont(const String& fontName, int32_t fontSize)
{
    GUIFont* chosen = Painter().AcquireFont(fontName, fontSize);
    if (chosen == nullptr) {
        return;
    }
    Painter().ReleaseFont(font);
    font = chosen;
}

void GUITextWidget::SetFontName(const String& fontName)
{
    SetFont(fontName, font->GetSize());
}

void GUITextWidget::SetFontSize(int32_t fontSize)
{
    SetFont(String(font->GetName()), fontSize);
}

// The text row sits in the middle of the box; the font puts the baseline
// two thirds of its size below the row's top.
void GUITextWidget::DrawRowText(int32_t left, int32_t top, int32_t h, const String& text)
{
    const int32_t size = font->GetSize();
    font->DrawText(left + 5, top + h / 2 - size / 2 + 2, text, textColor, true, 0.0);
}

GUILabel::GUILabel(GUIController* owner, int32_t left, int32_t top, int32_t widgetId,
                   const String& labelText, uint32_t colour)
    : GUITextWidget(owner, left, top, 1, 1, widgetId, colour, 0, String()), text(labelText)
{
    const int32_t textWidth = font->TextWidth(text, 0, -1);
    width = textWidth > 0 ? textWidth : 1;  // a widget is never 0 wide
    height = font->GetSize() + 1;
}

void GUILabel::Draw(int32_t ox, int32_t oy)
{
    font->DrawText(ox + x, oy + y, text, textColor, true, 0.0);
}
