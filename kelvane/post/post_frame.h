#pragma once

#include "morvex.h"

#include <cstdint>

class KelvaneLibrary;
class RenderTexture;

// What the post-processing effects share.

// Sets the result word to 1, as every call does, and tells whether this call
// draws: only the frames do (phase 1), never the start or the end.
bool IsPostFrame(EventState* state);

// The render texture for an effect that draws into it; null, with the
// result word at -1, when the library has none (its init said why). The
// effect then draws nothing and still returns true: a false result would
// skip every lower track for the rest of the demo.
RenderTexture* PostTarget(KelvaneLibrary& library, EventState* state);

// The window's screen size, read from the current GL state cache, each side
// clamped to the render texture's.
struct ScreenArea {
    int32_t width;
    int32_t height;
};
ScreenArea WindowArea(const RenderTexture& textures);

// Renders the world into what is being drawn into, cleared to transparent
// black and mirrored top to bottom, without depth testing.
void RenderWorldFlipped(KelvaneLibrary& library);
