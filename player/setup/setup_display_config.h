#pragma once

// The display configuration records of the setup window: the one it opens
// its own window with, and what the user's choices write for the demo.

#include "display_config.h"

class SetupController;

// The defaults, then video only, 320 x 240, a double-buffered OpenGL
// window that is never full screen.
void ConfigureSetupWindow(DisplayConfig& config);

// Writes the choices into the demo's record: timer, audio and video; the
// chosen mode in 32 bits, full screen or not, double-buffered hardware
// surface; 44100 Hz stereo 16-bit audio with a 4096-sample buffer; SDL's own
// driver choices. SDL_OPENGL is left to the start-up, which sets it only for
// a demo that draws with OpenGL; the other video flags are kept.
void WriteDemoConfig(const SetupController& choices, DisplayConfig& config);
