#pragma once

#include <cstdint>

class KelvaneLibrary;

// Renders the world as the camera sees it into whatever is being drawn
// into, with the depth test held at depthTest: the library's visitor
// collects it afresh, RenderScene draws it (clearing to the colour, transparent, when asked;
// mirrored top to bottom with flip, so that a picture drawn into a texture
// lands upright when sampled). What the traversal had to leave out is
// reported once per run.
void RenderWorld(KelvaneLibrary& library, bool depthTest, bool clear, bool flip, int32_t red,
                 int32_t green, int32_t blue);
