/*
 * Builds the gallery's widgets, stacks their container for event handling and turns widget
 * notifications into lines of text. The Gallery constructor creates the root container, has the
 * controller fill it and then pushes it onto the shared GUISDLHandler. From then on widgets report
 * to the controller, which writes to the stream it was given, if there is one. Destruction goes
 * the other way: the stack is emptied, the root is deleted, and one last batch runs the deletions
 * that this deferred. The ids given to the widgets here are what the output lines and FindWidget
 * use.
 */
#include "gallery_scene.h"

#include "gui_painter.h"
#include "gui_sdl_handler.h"
#include "gui_widgets.h"

#include <GL/glew.h>
#include <SDL.h>

#include <initializer_list>

namespace {

using namespace GalleryLayout;

constexpr uint32_t kWhite = 0xFFFFFFFF;

// The combo boxes copy their entries.
void Fill(StringList& list, std::initializer_list<const char*> texts)
{
    for (const char* text : texts) {
        list.Append(String(text));
    }
}

void AddScrollArea(GUIController* controller, GUIContainer& root)
{
    // Id 50 is how Scroller finds this container again.
    auto* area = new GUIContainer(controller, kScrollX, kScrollY, kScrollW, kScrollH,
                                  "Scroll area", 50, false);
    // At 300 by 400 the panel is larger than the 200 by 100 area in both directions, so there is
    // something to scroll each way. Positions inside the area count from its own corner.
    area->AddWidget(new GUIPanel(controller, 0, 0, 300, 400, 51, kScrollPanelColour));
    // The rows lie at y 5, 45 and so on up to 325, which leaves room for the button at 365 within
    // the panel's 400.
    for (int row = 0; row < 9; ++row) {
        // The longest text is 24 characters and its terminator, so 32 bytes hold it.
        char text[32];
        std::snprintf(text, sizeof text, "Row %d of the scroll area", row);
        area->AddWidget(new GUILabel(controller, 5, 5 + 40 * row, 52, String(text), kWhite));
    }
    area->AddWidget(new GUIButton(controller, 5, 365, 80, 20, 53, String("Deep"), 0xFF505070,
                                  kWhite, 16));
    root.AddWidget(area);
}

}  // namespace

void GalleryController::Build(GUIContainer* target)
{
    // Makes a repeated Build replace the widgets instead of adding a second set.
    target->Clear();
    StringList colours;
    Fill(colours, {"Red", "Green", "Blue", "Yellow"});
    StringList modes;
    Fill(modes, {"640 by 480", "800 by 600", "1024 by 768"});
    // The background goes in first, so that the widgets added later are drawn over it.
    target->AddWidget(new GUIPanel(this, 0, 0, kGalleryWidth, kGalleryHeight, 1,
                                   static_cast<uint32_t>(kBackground)));
    target->AddWidget(new GUILabel(this, 10, 8, 2, String("Widget gallery"), kWhite));
    target->AddWidget(new GUIButton(this, kPressButtonX, kPressButtonY, kPressButtonW, 20, 10,
                                    String("Press me"), kPressButtonColour, kWhite, 16));
    target->AddWidget(new GUIButton(this, kStartButtonX, kStartButtonY, kStartButtonW, 20, 11,
                                    String("Start"), kStartButtonColour, kWhite, 16));
    target->AddWidget(new GUIComboBox(this, kComboX, kComboY, kComboW, 15, 40,
                                      colours, 1,
                                      kComboColour, kWhite));
    target->AddWidget(new GUICheckBox(this, kCheckedX, kCheckedY, kCheckSize, 20, true,
                                      0xFF505050));
    target->AddWidget(new GUICheckBox(this, kUncheckedX, kUncheckedY, kCheckSize, 21, false,
                                      0xFF505050));
    target->AddWidget(new GUILabel(this, 70, 75, 3, String("Check boxes"), kWhite));
    target->AddWidget(new GUISlider(this, kSliderX, kSliderY, kSliderLength, 30, 0, 255, 128,
                                    true));
    target->AddWidget(new GUISlider(this, kVSliderX, kVSliderY, kVSliderLength, 31, 0, 100, 25,
                                    false));
    AddScrollArea(this, *target);
    target->AddWidget(new GUIComboBox(this, kSecondComboX, kSecondComboY, kSecondComboW, 15, 41,
                                      modes, 0,
                                      kComboColour, kWhite));
}

// The widget's dynamic type picks the kind of line. Whatever is not a check box, slider or combo
// box is reported as a button, so a new kind of widget with a value needs its own branch before
// the last one.
void GalleryController::OnWidgetEvent(GUIWidget* widget, int32_t id, void*)
{
    // A gallery made without a stream, as in the screenshot tests, stays silent.
    if (out_ == nullptr) {
        return;
    }
    if (auto* box = dynamic_cast<GUICheckBox*>(widget)) {
        std::fprintf(out_, "check %d %d\n", id, box->checked ? 1 : 0);
    } else if (auto* slider = dynamic_cast<GUISlider*>(widget)) {
        std::fprintf(out_, "slider %d %d\n", id, slider->value);
    } else if (auto* combo = dynamic_cast<GUIComboBox*>(widget)) {
        std::fprintf(out_, "combo %d %d\n", id, combo->selection);
    } else {
        std::fprintf(out_, "button %d\n", id);
    }
    // Output to a file is normally held in a buffer, and a script waiting for this line would not
    // see it without the flush.
    std::fflush(out_);
}

Gallery::Gallery(std::FILE* out)
    : controller_(out),
      root_(new GUIContainer(&controller_, 0, 0, kGalleryWidth, kGalleryHeight, "Gallery", 0,
                             false))
{
    controller_.container = root_;
    controller_.Build(root_);
    GUISDLHandler::Get().PushUI(root_);
}

Gallery::~Gallery()
{
    GUISDLHandler& handler = GUISDLHandler::Get();
    // Also takes off a combo box's list that is still open. The stack must let go of the root
    // before it is deleted.
    while (handler.GetUICount() > 0) {
        handler.PopUI();
    }
    delete root_;
    bool redraw = false;
    handler.HandleEvents(redraw);  // runs the deferred deletions
}

GUIContainer& Gallery::Scroller()
{
    // The cast is unchecked, so id 50 must stay with the container made in AddScrollArea.
    return *static_cast<GUIContainer*>(root_->FindWidget(50));
}
