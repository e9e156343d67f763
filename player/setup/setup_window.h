#pragma once

// The setup window: a 320 x 240 OpenGL window, shown before anything else
// is loaded, in which the user chooses the screen's aspect ratio, the
// resolution, the gamma, full screen and the music volume, then presses
// "Start Demo" or "Cancel".

#include "display_config.h"

#include <cstdint>

// The window's caption, by which a person or a script finds it.
constexpr char kSetupWindowCaption[] = "Morvex Setup";

// Shows the window until "Start Demo", "Cancel" or closing it. Returns false
// when the window could not be opened (SDL's reason and a line saying so
// are logged) or GLEW could not start in it (nothing is logged); the out
// values are then untouched. Otherwise writes the choices into config (over
// what it holds: the display configuration's defaults), gamma, volume and
// screenAspect, sets run to whether "Start Demo" ended it, and returns true.
// The window is closed, and everything it made released, when it returns or
// when an exception (a font that cannot be loaded) leaves it.
bool RunSetupWindow(DisplayConfig& config, double& gamma, bool& run, int32_t& volume,
                    float& screenAspect);

enum class SetupOutcome {
    kStart,     // the choices are in the out values; "SDL.ini" is not read
    kNotShown,  // the demo starts with the settings of "SDL.ini"
    kCancel,    // the user cancelled or closed the window
};

// The setup window as the start-up uses it: config is set to the display
// configuration's defaults first, and an exception out of the window is
// logged and counts as the window not shown.
SetupOutcome AskForSettings(DisplayConfig& config, double& gamma, int32_t& volume,
                            float& screenAspect);
