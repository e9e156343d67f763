/*
 * Turns the integer words of an effect call into floats, vectors and matrices; ApplyPlacement
 * joins the position and the scaled rotation into a node's transform, replacing the old one.
 */
#include "placement.h"

#include "node3d.h"

namespace {

float Scaled(int32_t word, float scale)
{
    return static_cast<float>(word) * scale;
}

}  // namespace

Vector3 PositionFromWords(int32_t x, int32_t y, int32_t z)
{
    return Vector3{Scaled(x, kPositionWordScale), Scaled(y, kPositionWordScale),
                   Scaled(z, kPositionWordScale)};
}

Matrix3 RotationFromWords(int32_t qx, int32_t qy, int32_t qz, int32_t qw, float wordScale)
{
    Quaternion q{Scaled(qx, wordScale), Scaled(qy, wordScale), Scaled(qz, wordScale),
                 Scaled(qw, wordScale)};
    // Only the ratio of the four words counts: 0, 0, 0, 50000 gives the same rotation as 0, 0, 0,
    // 100000.
    NormalizeQuaternion(q);
    Matrix3 rotation;
    RotationFromQuaternion(q, rotation);
    return rotation;
}

Matrix3 ScaledRotationFromWords(int32_t qx, int32_t qy, int32_t qz, int32_t qw, int32_t scale,
                                float quaternionWordScale)
{
    Matrix3 rotation = RotationFromWords(qx, qy, qz, qw, quaternionWordScale);
    Matrix3 scaling;
    ScaleMatrix(scaling, Scaled(scale, kUniformScaleWordScale));
    // The product lands in the second argument, so rotation is what to return. A scale word of
    // 50000 halves every element.
    MultiplyMatrix(scaling, rotation);
    return rotation;
}

void ApplyPlacement(Node3D& node, int32_t x, int32_t y, int32_t z, int32_t qx, int32_t qy,
                    int32_t qz, int32_t qw, int32_t scale, float quaternionWordScale)
{
    node.transform.translation = PositionFromWords(x, y, z);
    node.transform.rotation = ScaledRotationFromWords(qx, qy, qz, qw, scale, quaternionWordScale);
}
