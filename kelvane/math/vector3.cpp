/*
 * Basic vector arithmetic in which the last argument receives the result.
 */
#include "math3d.h"

#include <cmath>

void AddInto(const Vector3& a, Vector3& b)
{
    b.x += a.x;
    b.y += a.y;
    b.z += a.z;
}

void SubtractFrom(const Vector3& a, Vector3& b)
{
    b.x -= a.x;
    b.y -= a.y;
    b.z -= a.z;
}

void ScaleInto(float s, const Vector3& v, Vector3& out)
{
    // The whole vector is built before the assignment, so out may be v, as ScaleInPlace needs.
    out = Vector3{s * v.x, s * v.y, s * v.z};
}

void ScaleInPlace(float s, Vector3& v)
{
    ScaleInto(s, v, v);
}

float Length(const Vector3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
