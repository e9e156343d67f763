#pragma once

#include <cstdint>

class KelvaneLibrary;

// How RenderWorld draws. Named fields, since three flags in a row are easy
// to pass in the wrong order.
struct RenderWorldOptions {
    // The depth test is held on while the world is drawn (off otherwise).
    bool depthTest = false;
    // The target is cleared first, to the colour below, fully transparent.
    bool clear = false;
    // Mirrored top to bottom, so that a picture drawn into a texture lands
    // upright when sampled.
    bool flip = false;
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
};

// Renders the world as the camera sees it into whatever is being drawn
// into: the library's visitor collects it afresh, RenderScene draws it.
// What the traversal had to leave out is reported once per run.
void RenderWorld(KelvaneLibrary& library, const RenderWorldOptions& options);
