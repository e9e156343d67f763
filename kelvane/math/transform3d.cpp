/*
 * Chains, inverts and exports rigid placements held as a rotation matrix plus a translation.
 */
#include "math3d.h"

void ComposeTransform(const Matrix3& parentRotation, const Vector3& parentTranslation,
                      const Matrix3& childRotation, const Vector3& childTranslation,
                      Matrix3& outRotation, Vector3& outTranslation)
{
    // Collected in a local because ComposeInPlace passes the child's own fields as outputs: the
    // parent's rotation is applied to the child's translation and the parent's translation added
    // before either output is written.
    Vector3 translation;
    TransformInto(childTranslation, parentRotation, translation);
    AddInto(parentTranslation, translation);
    ProductInto(childRotation, parentRotation, outRotation);
    outTranslation = translation;
}

// ProductInto gets child.rotation here as both its first input and its output, so it has to cope
// with that overlap.
void ComposeInPlace(const Matrix3& parentRotation, const Vector3& parentTranslation,
                    Transform3D& child)
{
    ComposeTransform(parentRotation, parentTranslation, child.rotation, child.translation,
                     child.rotation, child.translation);
}

void ViewTransform(const Matrix3& rotation, const Vector3& translation, Matrix3& outRotation,
                   Vector3& outTranslation)
{
    Matrix3 inverse;
    InvertMatrix(rotation, inverse);
    Vector3 moved;
    TransformInto(translation, inverse, moved);
    outRotation = inverse;
    // Undoing p' = R p + t gives p = inverse(R) p' - inverse(R) t, hence the minus signs. With no
    // rotation, (1, 2, 3) becomes (-1, -2, -3).
    outTranslation = Vector3{-moved.x, -moved.y, -moved.z};
}

void ToGLMatrix(const Matrix3& rotation, const Vector3& translation, float out[16])
{
    const float* r = rotation.m;
    // OpenGL reads columns first, so r[3], the start of the second row, lands at index 1 and the
    // translation at 12 to 14.
    const float columns[16] = {r[0], r[3], r[6], 0, r[1], r[4], r[7], 0,
                               r[2], r[5], r[8], 0, translation.x, translation.y, translation.z, 1};
    for (int i = 0; i < 16; ++i) {
        out[i] = columns[i];
    }
}

Transform3D IdentityTransform()
{
    Transform3D transform;
    IdentityMatrix(transform.rotation);
    transform.translation = Vector3{0, 0, 0};
    return transform;
}
