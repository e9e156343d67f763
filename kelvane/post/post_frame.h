#pragma once

#include "morvex.h"

#include <cstdint>

class KelvaneLibrary;
class RenderTexture;

// What the post-processing effects share.

// Sets the result word to 1, as every call does, and tells whether this call
// draws: only the frames do (phase 1), never the start or the end.
bool IsPostFrame(EventState* state);

// The window's screen size, read from the current GL state cache at the
// start of the call, each side clamped to the render texture's.
struct ScreenArea {
    int32_t width;
    int32_t height;
};

// What an effect that draws into the render texture works with.
struct TextureEffectCall {
    KelvaneLibrary* library;
    RenderTexture* textures;
    ScreenArea area;
};

// For a frame call (see IsPostFrame) of an effect that draws into the
// render texture: what it works with. Otherwise textures is null; when the
// library has no render texture (its init said why) the result word is
// also -1, and the effect draws nothing but still returns true, since a
// false result would skip every lower track for the rest of the demo.
TextureEffectCall StartTextureEffect(EventState* state);

// Blending on with the factors, and back.
void PushBlending(uint32_t source, uint32_t destination);
void PopBlending();

// Renders the world into what is being drawn into, cleared to transparent
// black and mirrored top to bottom, without depth testing.
void RenderWorldFlipped(KelvaneLibrary& library);
// The same, not mirrored: for the window.
void RenderWorldUpright(KelvaneLibrary& library);
