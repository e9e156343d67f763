/*
 * Measures and normalizes quaternions and turns them into row-major rotation matrices.
 */
#include "math3d.h"

#include <cmath>

float Length(const Quaternion& q)
{
    return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
}

void NormalizeQuaternion(Quaternion& q)
{
    const float length = Length(q);
    // Dividing by zero would give NaNs; a zero quaternion left as it is becomes the identity
    // matrix.
    if (length == 0.0f) {
        return;
    }
    q = Quaternion{q.x / length, q.y / length, q.z / length, q.w / length};
}

// q must have unit length. z = w = 0.7071 gives rows (0, -1, 0), (1, 0, 0), (0, 0, 1): a quarter
// turn about z.
void RotationFromQuaternion(const Quaternion& q, Matrix3& m)
{
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    m = Matrix3{{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w),
                 2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w),
                 2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}};
}
