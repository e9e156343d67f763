#pragma once

#include "single_strip_drawable3d.h"

#include <array>
#include <cstdint>

// A flat rectangle in its node's xy plane, centred on the node's origin,
// drawn in one colour (alpha included) as one quad.
class FlatRect3D : public SingleStripDrawable3D {
public:
    // Whole units; color is 0xAARRGGBB.
    FlatRect3D(int32_t width, int32_t height, uint32_t color);

    const float* GetVertices() override;  // rebuilds the four corners
    uint32_t GetConstantColor() const override;

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

private:
    int32_t width_;
    int32_t height_;
    uint32_t color_;
    std::array<Vector3, 4> vertices_;
};
