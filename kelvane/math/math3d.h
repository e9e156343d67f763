#pragma once

// The small math of the scene graph: vectors, 3x3 matrices, quaternions and
// the rotation-plus-translation transform of every node. Plain records of
// single-precision floats and free functions; nothing allocates or fails.
// Each function writes its result into the argument its name points at.

struct Vector3 {
    float x;
    float y;
    float z;
};
// Arrays of vectors go to OpenGL as packed xyz floats.
static_assert(sizeof(Vector3) == 3 * sizeof(float), "Vector3 must be three packed floats");

// Row-major: element (row r, column c) is m[3 * r + c]. Matrices act on
// column vectors (v' = M v), so the columns of a rotation are the images of
// the x, y and z axes.
struct Matrix3 {
    float m[9];
};

// w is the scalar part.
struct Quaternion {
    float x;
    float y;
    float z;
    float w;
};

// A point p of a node's own space lies at rotation * p + translation in its
// parent's space. The rotation may carry a scale.
struct Transform3D {
    Matrix3 rotation;
    Vector3 translation;
};

// Vectors.
void AddInto(const Vector3& a, Vector3& b);         // b = b + a
void SubtractFrom(const Vector3& a, Vector3& b);    // b = b - a
void ScaleInto(float s, const Vector3& v, Vector3& out);  // out = s v
void ScaleInPlace(float s, Vector3& v);             // v = s v
float Length(const Vector3& v);

// Matrices.
void IdentityMatrix(Matrix3& m);
void ScaleMatrix(Matrix3& m, float s);               // m = diag(s, s, s)
void MultiplyMatrix(const Matrix3& a, Matrix3& b);   // b = a * b; a and b may be one matrix
void ProductInto(const Matrix3& p, const Matrix3& r, Matrix3& out);  // out = r * p
void TransformVector(const Matrix3& m, Vector3& v);  // v = m v
void TransformInto(const Vector3& v, const Matrix3& m, Vector3& out);  // out = m v
float Determinant(const Matrix3& m);
// out = m^-1; the identity when the determinant is exactly 0.
void InvertMatrix(const Matrix3& m, Matrix3& out);

// Quaternions.
float Length(const Quaternion& q);
// Divides by the length, unless the length is exactly 0.
void NormalizeQuaternion(Quaternion& q);
// The rotation of a normalised q; the zero quaternion gives the identity.
void RotationFromQuaternion(const Quaternion& q, Matrix3& m);

// Transforms. The outputs may be the child's own fields.
void ComposeTransform(const Matrix3& parentRotation, const Vector3& parentTranslation,
                      const Matrix3& childRotation, const Vector3& childTranslation,
                      Matrix3& outRotation, Vector3& outTranslation);
// child = parent o child.
void ComposeInPlace(const Matrix3& parentRotation, const Vector3& parentTranslation,
                    Transform3D& child);
inline void ComposeInPlace(const Transform3D& parent, Transform3D& child)
{
    ComposeInPlace(parent.rotation, parent.translation, child);
}
// The inverse of a camera's placement: what takes world points to the eye.
void ViewTransform(const Matrix3& rotation, const Vector3& translation, Matrix3& outRotation,
                   Vector3& outTranslation);
// The column-major 4x4 OpenGL matrix of [R t; 0 0 0 1].
void ToGLMatrix(const Matrix3& rotation, const Vector3& translation, float out[16]);

// The identity rotation with a zero translation: a new node's transform.
Transform3D IdentityTransform();
