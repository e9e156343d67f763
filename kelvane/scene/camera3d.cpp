/*
 * Stores a view frustum and a world placement, and presents itself to a visitor as a camera.
 */
#include "camera3d.h"

#include "node_visitor3d.h"

// The horizontal extent is fixed at -1 to 1 and the aspect sets the vertical one: 2 gives -0.5 to
// 0.5. The aspect must not be zero.
Camera3D::Camera3D(float aspect, float nearDistance, float farDistance)
    : worldRotation{}, worldTranslation{0, 0, 0}, left_(-1.0f), right_(1.0f),
      bottom_(-1.0f / aspect), top_(1.0f / aspect), near_(nearDistance), far_(farDistance)
{
    // Value-initialising alone would not give a usable rotation before a visitor writes one.
    IdentityMatrix(worldRotation);
}

int32_t Camera3D::NodeKind() const
{
    return kCameraNodeKind;
}

void Camera3D::Accept(NodeVisitor3D& visitor)
{
    visitor.VisitCamera(*this);
}

void Camera3D::GetFrustum(float& left, float& right, float& bottom, float& top,
                          float& nearDistance, float& farDistance) const
{
    left = left_;
    right = right_;
    bottom = bottom_;
    top = top_;
    nearDistance = near_;
    farDistance = far_;
}

void Camera3D::SetFrustum(float left, float right, float bottom, float top, float nearDistance,
                          float farDistance)
{
    left_ = left;
    right_ = right;
    bottom_ = bottom;
    top_ = top;
    near_ = nearDistance;
    far_ = farDistance;
}
