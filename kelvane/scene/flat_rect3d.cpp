/*
 * Draws a centred rectangle as one quad in a constant colour, computing its corners from the
 * stored size whenever the vertices are fetched.
 */
#include "flat_rect3d.h"

#include <GL/glew.h>

FlatRect3D::FlatRect3D(int32_t width, int32_t height, uint32_t color)
    : SingleStripDrawable3D(GL_QUADS, 4),
      width_(width),
      height_(height),
      color_(color),
      vertices_{}
{
}

const float* FlatRect3D::GetVertices()
{
    // Integer halves, truncated toward zero: a 5 x 3 rectangle reaches x = +-2
    // and y = +-1.
    const float halfWidth = static_cast<float>(width_ / 2);
    const float halfHeight = static_cast<float>(height_ / 2);
    // The corners run round the edge from the upper left, as GL_QUADS needs; a zigzag order would
    // make the quad cross itself.
    vertices_ = {Vector3{-halfWidth, halfHeight, 0}, Vector3{halfWidth, halfHeight, 0},
                 Vector3{halfWidth, -halfHeight, 0}, Vector3{-halfWidth, -halfHeight, 0}};
    return &vertices_[0].x;
}

uint32_t FlatRect3D::GetConstantColor() const
{
    return color_;
}
