#pragma once

#include <cstdint>
#include <optional>

// A viewport in window pixels, y measured from the top edge.
struct ViewportRect {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// The centred sub-rectangle of a width x height window that shows a demo of
// aspect ratio demoX:demoY on a screen of the given aspect ratio, or nothing
// when the two ratios differ by 0.01 or less. The ratios are floats and the
// sizes are computed from them in double precision; a float ratio is not
// exact, so a bar can come out a pixel wider than the exact ratio would give.
std::optional<ViewportRect> AspectCorrectedViewport(int32_t width, int32_t height,
                                                    float screenAspectRatio,
                                                    int32_t demoX, int32_t demoY);
