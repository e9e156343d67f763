/*
 * Builds the setup window's widgets and turns their events into the settings the demo starts with.
 * Build fills a container once; after that OnWidgetEvent picks the action by widget id and stores
 * the result in the controller's fields. The aspect ratio decides what the resolution box lists,
 * so choosing a ratio replaces that box and resets the video mode. Cancel and start only raise
 * flags, for the code that runs the window to read.
 */
#include "setup_controller.h"

#include "gui_container.h"
#include "gui_sdl_handler.h"
#include "gui_widgets.h"
#include "setup_choices.h"
#include "string_list.h"

namespace {

constexpr uint32_t kWhite = GUIColours::kWhite;  // every text
constexpr uint32_t kPanelColour = 0xFF303030;
constexpr uint32_t kBoxColour = 0xFF505050;
constexpr uint32_t kCancelColour = 0xFF705050;
constexpr uint32_t kStartColour = 0xFF507050;
constexpr int32_t kButtonFontSize = 16;
constexpr int32_t kVolumeMaximum = 255;

void AddLabel(GUIController* controller, GUIContainer& target, int32_t x, int32_t y,
              const char* text)
{
    // Every label has the same id, which OnWidgetEvent ignores and no lookup here uses.
    target.AddWidget(new GUILabel(controller, x, y, kSetupLabel, String(text), kWhite));
}

void AddAspectBox(GUIController* controller, GUIContainer& target)
{
    StringList entries;
    for (int32_t i = 0; i < kAspectRatioCount; ++i)
        entries.Append(String(AspectRatioAt(i).entry));
    target.AddWidget(new GUIComboBox(controller, 265, 10, 50, 18, kSetupAspectBox, entries,
                                     kInitialAspectRatio, kBoxColour, kWhite));
}

void AddGammaBox(GUIController* controller, GUIContainer& target)
{
    StringList entries;
    for (int32_t i = 0; i < kGammaChoiceCount; ++i)
        entries.Append(String(GammaEntry(i)));
    target.AddWidget(new GUIComboBox(controller, 205, 80, 110, 15, kSetupGammaBox, entries,
                                     kInitialGammaChoice, kBoxColour, kWhite));
}

}  // namespace

SetupController::SetupController(int32_t callerVolume, double callerGamma)
    : gamma(static_cast<float>(callerGamma)), volume(callerVolume)
{
}

void SetupController::Build(GUIContainer* target)
{
    // Emptied first, so that building again does not leave two widgets under one id.
    target->Clear();
    target->AddWidget(new GUIPanel(this, 0, 0, kSetupWindowWidth, kSetupWindowHeight,
                                   kSetupPanel, kPanelColour));
    AddLabel(this, *target, 10, 15, "Select your screens aspect ratio:");
    AddAspectBox(this, *target);
    AddLabel(this, *target, 10, 50, "Select your screens resolution:");
    // Must be given the ratio the aspect box starts with, or the two boxes would disagree until a
    // ratio is chosen.
    AddResolutionBox(*target, kInitialAspectRatio);
    AddLabel(this, *target, 10, 85, "Select your screens gamma:");
    // Starts at 1.0 whatever the caller's gamma is. A caller's 1.2 stays in the field until this
    // box sends an event.
    AddGammaBox(this, *target);
    AddLabel(this, *target, 10, 120, "Show the demo fullscreen:");
    // Starts checked. The handler flips the field without reading the box, so fullscreen must be
    // true at the start for the two to agree.
    target->AddWidget(new GUICheckBox(this, 297, 115, 17, kSetupFullscreenBox, true, kBoxColour));
    AddLabel(this, *target, 10, 150, "Music volume:");
    // The slider keeps its value within 0..255; a caller's volume outside
    // it is still returned unchanged unless the slider is moved.
    target->AddWidget(
        new GUISlider(this, 120, 150, 192, kSetupVolumeSlider, 0, kVolumeMaximum, volume, true));
    target->AddWidget(new GUIButton(this, 50, 200, 70, 20, kSetupCancelButton, String("Cancel"),
                                    kCancelColour, kWhite, kButtonFontSize));
    target->AddWidget(new GUIButton(this, 150, 200, 100, 20, kSetupStartButton,
                                    String("Start Demo"), kStartColour, kWhite, kButtonFontSize));
}

// Used for the first box and for each replacement: the same place and id let Selection find
// whichever box is current.
void SetupController::AddResolutionBox(GUIContainer& target, int32_t ratioIndex)
{
    const AspectRatioChoice& ratio = AspectRatioAt(ratioIndex);
    StringList entries;
    for (int32_t i = 0; i < ratio.resolutionCount; ++i)
        entries.Append(String(ratio.resolutions[i].entry));
    target.AddWidget(new GUIComboBox(this, 215, 45, 100, 15, kSetupResolutionBox, entries,
                                     ratio.initialResolution, kBoxColour, kWhite));
}

void SetupController::OnWidgetEvent(GUIWidget* widget, int32_t id, void*)
{
    switch (id) {
    case kSetupAspectBox:
        // The selection is looked up through container, which must therefore hold the widgets that
        // Build made.
        ChooseAspectRatio(Selection(kSetupAspectBox));
        break;
    case kSetupResolutionBox:
        ChooseResolution(Selection(kSetupResolutionBox));
        break;
    case kSetupFullscreenBox:
        fullscreen = !fullscreen;  // the box's own state is not read
        break;
    case kSetupGammaBox:
        gamma = GammaAt(Selection(kSetupGammaBox));
        break;
    case kSetupVolumeSlider:
        // A sender that is not a slider leaves the volume as it was.
        if (auto* slider = dynamic_cast<GUISlider*>(widget))
            volume = slider->value;
        break;
    case kSetupCancelButton:
        cancel = true;
        break;
    case kSetupStartButton:
        start = true;
        break;
    default:
        break;
    }
}

// The resolution box shows the resolutions of one ratio, so a new ratio
// gets a new box; the old one may still be routing the event that led here,
// so it goes to deferred deletion.
void SetupController::ChooseAspectRatio(int32_t ratioIndex)
{
    // Removed before the new box is added, since both have the same id and a lookup must not find
    // the old one.
    GUISDLHandler::Get().DeleteLater(container->RemoveWidget(kSetupResolutionBox));
    const AspectRatioChoice& ratio = AspectRatioAt(ratioIndex);
    const Resolution mode = ratio.resolutions[ratio.initialResolution];
    // The mode is set here rather than left to an event from the new box. Choosing 16/10, index 3,
    // takes its initial entry 2: 1680 by 1050, with aspect 1.6.
    width = mode.width;
    height = mode.height;
    aspect = ratio.aspect;
    AddResolutionBox(*container, ratioIndex);
}

void SetupController::ChooseResolution(int32_t resolutionIndex)
{
    // The index counts within the current ratio's list, so the ratio is read again: entry 1 is
    // 1600 by 900 under 16/9 but 800 by 600 under 4/3. The aspect stays as it is.
    const Resolution mode = ResolutionAt(Selection(kSetupAspectBox), resolutionIndex);
    width = mode.width;
    height = mode.height;
}

int32_t SetupController::Selection(int32_t boxId) const
{
    auto* box = dynamic_cast<GUIComboBox*>(container->FindWidget(boxId));
    // The tables take -1 as outside their range, so a missing box leads to 4/3, the ratio's
    // fallback mode or gamma 1.0.
    return box ? box->selection : -1;
}
