#pragma once

#include "single_strip_drawable3d.h"

#include <array>
#include <cstdint>

// Shows a node's frame: three long axis lines in their colours and a grey
// line from the origin towards where the node's parent frame starts. The
// owner copies the node's transform into it every frame.
class AxisCross3D : public SingleStripDrawable3D {
public:
    // Library colours: 0xFF8080FF, 0xFF80FF80, 0xFFFF8080 (x light blue,
    // y light green, z light red).
    AxisCross3D(uint32_t xColor, uint32_t yColor, uint32_t zColor);

    const float* GetVertices() override;  // rebuilds both arrays
    bool HasColors() const override;
    const uint8_t* GetColors() const override;

private:
    void Rebuild();

    std::array<Vector3, 8> vertices_;
    std::array<uint8_t, 8 * 4> colors_;
    uint32_t xColor_;
    uint32_t yColor_;
    uint32_t zColor_;
};

// The axis cross that the library's effects make.
inline constexpr uint32_t kAxisXColor = 0xFF8080FFu;
inline constexpr uint32_t kAxisYColor = 0xFF80FF80u;
inline constexpr uint32_t kAxisZColor = 0xFFFF8080u;
