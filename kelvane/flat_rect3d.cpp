/*
 * Describes a rectangle around the origin, in the plane z = 0, as one GL quad for a renderer that
 * asks through getters. The corners are not indexed: a single strip takes 4 vertices from vertex 0
 * on, and the index getters return 0 and null.
 */
#include "flat_rect3d.h"

#include <GL/glew.h>

namespace {

constexpr int32_t kCornerCount[1] = {4};
constexpr int32_t kFirstCorner[1] = {0};

}  // namespace

FlatRect3D::FlatRect3D(int32_t width, int32_t height, uint32_t color)
    : width_(width), height_(height), color_(color), vertices_{}
{
}

uint32_t FlatRect3D::GetPrimitiveMode() const
{
    return GL_QUADS;
}

const float* FlatRect3D::GetVertices()
{
    // Integer halves, truncated toward zero: a 5 x 3 rectangle reaches x = +-2
    // and y = +-1.
    const float halfWidth = static_cast<float>(width_ / 2);
    const float halfHeight = static_cast<float>(height_ / 2);
    // GL_QUADS needs the corners in order around the edge: here from the top left, clockwise.
    vertices_ = {Vector3{-halfWidth, halfHeight, 0}, Vector3{halfWidth, halfHeight, 0},
                 Vector3{halfWidth, -halfHeight, 0}, Vector3{-halfWidth, -halfHeight, 0}};
    // The floats lie in this object, so the pointer must not outlive it.
    return &vertices_[0].x;
}

bool FlatRect3D::IsIndexed() const
{
    return false;
}

int32_t FlatRect3D::GetStripCount() const
{
    return 1;
}

const int32_t* FlatRect3D::GetStripCounts() const
{
    return kCornerCount;
}

const int32_t* FlatRect3D::GetStripFirsts() const
{
    return kFirstCorner;
}

uint32_t FlatRect3D::GetIndexType() const
{
    return 0;
}

const void* const* FlatRect3D::GetIndices() const
{
    return nullptr;
}

uint32_t FlatRect3D::GetConstantColor() const
{
    return color_;
}
