#include "aspect_correction.h"

#include <cmath>

std::optional<ViewportRect> AspectCorrectedViewport(int32_t width, int32_t height,
                                                    float screenAspectRatio,
                                                    int32_t demoX, int32_t demoY)
{
    const float ratio = static_cast<float>(demoX) / static_cast<float>(demoY);
    if (!(std::fabs(screenAspectRatio - ratio) > 0.01f))
        return std::nullopt;
    // Float ratios, double arithmetic: sizes truncate the same way on every
    // machine instead of depending on float rounding of the products.
    if (screenAspectRatio > ratio) {
        const auto w = static_cast<int32_t>(double(width) * ratio / screenAspectRatio);
        return ViewportRect{(width - w) / 2, 0, w, height};
    }
    const auto h = static_cast<int32_t>(double(height) * screenAspectRatio / ratio);
    return ViewportRect{0, (height - h) / 2, width, h};
}
