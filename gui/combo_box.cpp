// Combo boxes: the box, the list it opens in a modal container of its own,
// and the controller between the two.

#include "gui_font.h"
#include "gui_painter.h"
#include "gui_sdl_handler.h"
#include "gui_widgets.h"
#include "programming_error.h"

namespace {

bool Inside(int32_t left, int32_t top, int32_t w, int32_t h, int32_t px, int32_t py)
{
    return px >= left && px < left + w && py >= top && py < top + h;
}

}  // namespace

void AppendEntries(StringList& to, const StringList& from)
{
    for (int32_t i = 0; i < from.Count(); ++i) {
        to.Append(from.At(i));
    }
}

GUIComboBox::GUIComboBox(GUIController* owner, int32_t left, int32_t top, int32_t w, int32_t h,
                         int32_t widgetId, const StringList& boxEntries, int32_t selected,
                         uint32_t backgroundColour, uint32_t textColour)
    : GUITextWidget(owner, left, top, w, h, widgetId, textColour, 0, String()),
      background(backgroundColour),
      selection(selected),
      lastNotified(selected)
{
    if (selected < 0 || selected >= boxEntries.Count()) {
        RaiseProgrammingError("combo box selection outside its entries");
    }
    AppendEntries(entries, boxEntries);
    const int32_t askedHeight = height;
    const int32_t minimum = font->GetSize() + 8;
    if (height < minimum) {
        height = minimum;
    }
    popup = new GUIComboPopup(this, width, askedHeight, background, textColour);
}

GUIComboBox::~GUIComboBox()
{
    // An open list on the stack must not outlive its box there.
    CloseList();
    GUISDLHandler::Get().DeleteLater(list);
    delete popup;
}

void GUIComboBox::CloseList()
{
    if (!popup->open) {
        return;
    }
    popup->open = false;
    GUISDLHandler& handler = GUISDLHandler::Get();
    if (handler.GetUICount() > 0 && handler.GetUI(handler.GetUICount() - 1) == list) {
        handler.PopUI();
    }
}

void GUIComboBox::Draw(int32_t ox, int32_t oy)
{
    const int32_t left = ox + x;
    const int32_t top = oy + y;
    GUIPainter& painter = Painter();
    painter.FillRect(left, top, width, height, background);
    painter.DrawBevel(left, top, width, height, GUIColours::kLight, GUIColours::kDark);
    DrawRowText(left, top, height, entries.At(selection));
}

bool GUIComboBox::OnMouse(int32_t ox, int32_t oy, GUIMouseState& state)
{
    const int32_t left = ox + x;
    const int32_t top = oy + y;
    if (!Inside(left, top, width, height, state.downX, state.downY) ||
        state.kind != kMousePress || IsWheelButton(state.button)) {
        return false;
    }
    // A second press of a double-click arrives while the first one's list is
    // still on the stack: opening again would delete that list there.
    if (!popup->open) {
        OpenList(left, top);
    }
    return true;
}

// The list lies exactly over the box and extends downwards, one box height
// per entry.
void GUIComboBox::OpenList(int32_t left, int32_t top)
{
    GUISDLHandler& handler = GUISDLHandler::Get();
    handler.DeleteLater(list);
    list = new GUIContainer(popup, left, top, width, height * entries.Count(),
                            "ComboBoxTopContainer", 0, false);
    lastNotified = selection;
    popup->container = list;
    popup->Build(list);
    handler.PushUI(list);
    popup->open = true;
}

void GUIComboBox::SetSelection(int32_t index)
{
    if (index < 0 || index >= entries.Count()) {
        RaiseProgrammingError("combo box selection outside its entries");
    }
    selection = index;
    if (index != lastNotified) {
        lastNotified = index;
        Notify();
    }
}

GUIComboPopup::GUIComboPopup(GUIComboBox* owner, int32_t w, int32_t h, uint32_t backgroundColour,
                             uint32_t textColour)
    : box(owner), width(w), height(h), background(backgroundColour), textColor(textColour)
{
}

void GUIComboPopup::Build(GUIContainer* target)
{
    target->Clear();
    target->modal = true;
    target->AddWidget(new GUIComboList(this, 0, 0, width, height, 0, box->entries,
                                       box->selection, background, textColor));
}

// The one close of an open list: later notifications of the same batch
// find it closed and change nothing. The list closes before the box
// notifies, so that what the box's controller stacks in reply (a dialog)
// lies over the screen and stays there.
void GUIComboPopup::OnWidgetEvent(GUIWidget* widget, int32_t id, void*)
{
    if (id != 0 || !open) {
        return;
    }
    const int32_t highlight = static_cast<GUIComboList*>(widget)->highlight;
    box->CloseList();
    if (highlight >= 0) {
        box->SetSelection(highlight);
    }
}

GUIComboList::GUIComboList(GUIController* owner, int32_t left, int32_t top, int32_t w,
                           int32_t rowHeight, int32_t widgetId, const StringList& listEntries,
                           int32_t highlighted, uint32_t backgroundColour, uint32_t textColour)
    : GUITextWidget(owner, left, top, w, rowHeight, widgetId, textColour, 0, String()),
      background(backgroundColour),
      highlight(highlighted)
{
    AppendEntries(entries, listEntries);
    const int32_t minimum = font->GetSize() + 8;
    if (height < minimum) {
        height = minimum;
    }
}

void GUIComboList::Draw(int32_t ox, int32_t oy)
{
    const int32_t left = ox + x;
    const int32_t top = oy + y;
    const int32_t rows = entries.Count();
    GUIPainter& painter = Painter();
    painter.FillRect(left, top, width, height * rows, background);
    painter.DrawBevel(left, top, width, height * rows, GUIColours::kDark, GUIColours::kDark);
    for (int32_t i = 0; i < rows; ++i) {
        if (i == highlight) {
            painter.DrawBevel(left, top + i * height, width, height, GUIColours::kLight,
                              GUIColours::kDark);
        }
        DrawRowText(left, top + i * height, height, entries.At(i));
    }
}

// Follows the pointer on every event that reaches it; a release over a row
// chooses it, any event outside closes the list unchanged.
bool GUIComboList::OnMouse(int32_t ox, int32_t oy, GUIMouseState& state)
{
    const int32_t left = ox + x;
    const int32_t top = oy + y;
    if (Inside(left, top, width, height * entries.Count(), state.curX, state.curY)) {
        highlight = (state.curY - top) / height;
        if (state.kind == kMouseRelease) {
            Notify();
            return true;
        }
        return false;
    }
    highlight = -1;
    Notify();
    return true;
}
