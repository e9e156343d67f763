/*
 * Builds four line segments as eight vertices: a pair for each axis, then one from the origin
 * towards the parent. Fetching the vertices recomputes them from the current transform, so a
 * changed transform shows only after that call.
 */
#include "axis_cross3d.h"

#include <GL/glew.h>

namespace {

constexpr float kReach = 10000.0f;
constexpr uint32_t kGrey = 0xFFA0A0A0u;

// 0xAARRGGBB into the bytes R, G, B, A of vertex.
void PutColor(uint8_t* colors, int vertex, uint32_t argb)
{
    // 0xFF8080FF becomes the bytes 80, 80, FF, FF.
    uint8_t* bytes = colors + 4 * vertex;
    bytes[0] = static_cast<uint8_t>(argb >> 16);
    bytes[1] = static_cast<uint8_t>(argb >> 8);
    bytes[2] = static_cast<uint8_t>(argb);
    bytes[3] = static_cast<uint8_t>(argb >> 24);
}

}  // namespace

AxisCross3D::AxisCross3D(uint32_t xColor, uint32_t yColor, uint32_t zColor)
    : SingleStripDrawable3D(GL_LINES, 8),
      vertices_{},
      colors_{},
      xColor_(xColor),
      yColor_(yColor),
      zColor_(zColor)
{
    Rebuild();
}

void AxisCross3D::Rebuild()
{
    vertices_ = {Vector3{-kReach, 0, 0}, Vector3{kReach, 0, 0}, Vector3{0, -kReach, 0},
                 Vector3{0, kReach, 0},  Vector3{0, 0, -kReach}, Vector3{0, 0, kReach},
                 Vector3{0, 0, 0},       Vector3{0, 0, 0}};
    // The parent's origin seen from this frame, with the scale taken out.
    Vector3 toParent{-transform.translation.x, -transform.translation.y,
                     -transform.translation.z};
    // The rotation matrix carries the scale, read here as the length of the turned x axis, so the
    // scale has to be uniform. With scale 2, a translation of 4 becomes -2; a scale of zero skips
    // the division.
    Vector3 xImage;
    TransformInto(Vector3{1, 0, 0}, transform.rotation, xImage);
    const float scale = Length(xImage);
    if (scale > 0.0f) {
        ScaleInPlace(1.0f / scale, toParent);
    }
    vertices_[7] = toParent;
    const uint32_t axisColors[3] = {xColor_, yColor_, zColor_};
    for (int vertex = 0; vertex < 6; ++vertex) {
        // Vertices 0 and 1 take the x colour, 2 and 3 the y colour, 4 and 5 the z colour.
        PutColor(colors_.data(), vertex, axisColors[vertex / 2]);
    }
    PutColor(colors_.data(), 6, kGrey);
    PutColor(colors_.data(), 7, kGrey);
}

const float* AxisCross3D::GetVertices()
{
    Rebuild();
    return &vertices_[0].x;
}

bool AxisCross3D::HasColors() const
{
    return true;
}

const uint8_t* AxisCross3D::GetColors() const
{
    return colors_.data();
}
