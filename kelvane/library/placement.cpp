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
    NormalizeQuaternion(q);
    Matrix3 rotation;
    RotationFromQuaternion(q, rotation);
    return rotation;
}

void ApplyPlacement(Node3D& node, int32_t x, int32_t y, int32_t z, int32_t qx, int32_t qy,
                    int32_t qz, int32_t qw, int32_t scale)
{
    node.transform.translation = PositionFromWords(x, y, z);
    Matrix3 rotation = RotationFromWords(qx, qy, qz, qw, kQuaternionWordScale);
    Matrix3 scaling;
    ScaleMatrix(scaling, Scaled(scale, kUniformScaleWordScale));
    MultiplyMatrix(scaling, rotation);
    node.transform.rotation = rotation;
}
