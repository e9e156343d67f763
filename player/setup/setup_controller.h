#pragma once

// The setup window's widgets and the choices they make: the screen's
// aspect ratio, the resolution, the gamma, full screen and the music
// volume, and whether the user pressed "Start Demo" or "Cancel".

#include "gui_widget.h"

#include <cstdint>

// The widgets' ids, which their notifications carry.
enum SetupWidgetId : int32_t {
    kSetupLabel = 1,  // every label; labels never notify
    kSetupPanel = 2,
    kSetupAspectBox = 3,
    kSetupResolutionBox = 4,
    kSetupFullscreenBox = 5,
    kSetupGammaBox = 6,
    kSetupVolumeSlider = 7,
    kSetupCancelButton = 8,
    kSetupStartButton = 9,
};

constexpr int32_t kSetupWindowWidth = 320;
constexpr int32_t kSetupWindowHeight = 240;

class SetupController : public GUIController {
public:
    // The caller's volume and gamma are kept until the slider or the gamma
    // box is used; gamma is narrowed to single precision.
    SetupController(int32_t callerVolume, double callerGamma);

    // Clears target and adds the window's thirteen widgets. Needs an
    // installed painter with the default font size 16.
    void Build(GUIContainer* target) override;
    void OnWidgetEvent(GUIWidget* widget, int32_t id, void* data) override;

    bool cancel = false;
    bool start = false;
    int32_t width = 1280;
    int32_t height = 1024;
    bool fullscreen = true;
    float gamma;
    int32_t volume;
    float aspect = 4.0f / 3.0f;

private:
    void ChooseAspectRatio(int32_t ratioIndex);
    void ChooseResolution(int32_t resolutionIndex);
    void AddResolutionBox(GUIContainer& target, int32_t ratioIndex);
    int32_t Selection(int32_t boxId) const;
};
