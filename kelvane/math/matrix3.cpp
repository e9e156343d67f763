/*
 * Does the 3x3 matrix arithmetic of the scene graph. MultiplyMatrix and TransformVector pass one
 * object as both input and output, so ProductInto and TransformInto build the result in a local
 * and copy it out last.
 */
#include "math3d.h"

void IdentityMatrix(Matrix3& m)
{
    ScaleMatrix(m, 1.0f);
}

void ScaleMatrix(Matrix3& m, float s)
{
    m = Matrix3{{s, 0, 0, 0, s, 0, 0, 0, s}};
}

void ProductInto(const Matrix3& p, const Matrix3& r, Matrix3& out)
{
    // Formed apart first: out may be p or r.
    Matrix3 product;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            product.m[3 * row + column] = r.m[3 * row] * p.m[column] +
                                          r.m[3 * row + 1] * p.m[3 + column] +
                                          r.m[3 * row + 2] * p.m[6 + column];
        }
    }
    out = product;
}

void MultiplyMatrix(const Matrix3& a, Matrix3& b)
{
    // ProductInto forms its second argument times its first, hence b before a to get a * b.
    ProductInto(b, a, b);
}

void TransformInto(const Vector3& v, const Matrix3& m, Vector3& out)
{
    const Vector3 image{m.m[0] * v.x + m.m[1] * v.y + m.m[2] * v.z,
                        m.m[3] * v.x + m.m[4] * v.y + m.m[5] * v.z,
                        m.m[6] * v.x + m.m[7] * v.y + m.m[8] * v.z};
    out = image;
}

void TransformVector(const Matrix3& m, Vector3& v)
{
    TransformInto(v, m, v);
}

float Determinant(const Matrix3& m)
{
    const float* e = m.m;
    return (e[4] * e[8] - e[7] * e[5]) * e[0] - (e[8] * e[3] - e[5] * e[6]) * e[1] +
           (e[7] * e[3] - e[4] * e[6]) * e[2];
}

void InvertMatrix(const Matrix3& m, Matrix3& out)
{
    // The transposed cofactors over the determinant. For diag(2, 2, 2) d is 8 and each diagonal
    // element 4 / 8 = 0.5. Only an exact 0 takes the identity branch; a tiny determinant still
    // divides and may give huge elements.
    const float d = Determinant(m);
    if (d == 0.0f) {
        IdentityMatrix(out);
        return;
    }
    const float* e = m.m;
    const Matrix3 inverse{{(e[4] * e[8] - e[5] * e[7]) / d, (e[2] * e[7] - e[1] * e[8]) / d,
                           (e[1] * e[5] - e[2] * e[4]) / d, (e[6] * e[5] - e[3] * e[8]) / d,
                           (e[8] * e[0] - e[6] * e[2]) / d, (e[3] * e[2] - e[5] * e[0]) / d,
                           (e[3] * e[7] - e[6] * e[4]) / d, (e[6] * e[1] - e[0] * e[7]) / d,
                           (e[4] * e[0] - e[3] * e[1]) / d}};
    out = inverse;
}
