#pragma once

#include "node3d.h"

// The library's one camera. Its frustum is that of glFrustum; its world
// placement is written by the visitor that meets it in a traversal.
class Camera3D : public Node3D {
public:
    // left -1, right 1, bottom -1/aspect, top 1/aspect.
    Camera3D(float aspect, float nearDistance, float farDistance);

    int32_t NodeKind() const override;
    void Accept(NodeVisitor3D& visitor) override;

    virtual void GetFrustum(float& left, float& right, float& bottom, float& top,
                            float& nearDistance, float& farDistance) const;
    virtual void SetFrustum(float left, float right, float bottom, float top, float nearDistance,
                            float farDistance);

    Matrix3 worldRotation;
    Vector3 worldTranslation;

private:
    float left_;
    float right_;
    float bottom_;
    float top_;
    float near_;
    float far_;
};
