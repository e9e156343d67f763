#pragma once

#include "post_frame.h"

#include <cstdint>

class RenderTexture;

// One axis of a two-axis blur: its width in pixels, BlurPass's step
// divisor and how many of its first passes add instead of averaging.
struct AxisBlur {
    int32_t size;
    int32_t step;
    int32_t additive;
};

// Where a blurred picture ended up, and the shift that re-centres it.
struct BlurredPicture {
    int32_t buffer;
    float offsetX;
    float offsetY;
};

// With drawing into the render texture begun and the picture in buffer 0,
// blurs it along x, then along y, over the area; the pbuffer stays current.
BlurredPicture BlurBothAxes(RenderTexture& textures, const ScreenArea& area, const AxisBlur& x,
                            const AxisBlur& y);

// Draws the blurred picture over the window's area with opaque white,
// re-centred; added to what the window shows when add is set, otherwise
// under whatever blending the window holds, with transparent black where
// the re-centred picture leaves the area uncovered (adding it would change
// nothing). left is the screen-space projection's left edge.
void DrawBlurredPicture(RenderTexture& textures, const ScreenArea& area,
                        const BlurredPicture& picture, double left, bool add);
