/*
 * Checks the 3x3 matrix, vector and quaternion functions of math3d.h against hand-computed numbers
 * and against properties that hold for random input. The table cases each run a small computation
 * and flatten its outcome into a list of floats, so that a single parameterised test can compare
 * matrices, vectors, quaternions and scalars alike. Two further tests draw rotations, scales and
 * offsets from generators with fixed seeds, so a failing round comes back on the next run. The
 * expected lists are row-major, except in the case for the OpenGL matrix.
 */
#include "math3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// Copies the nine elements in storage order, which is row by row: m[0] to m[2] are the first row.
std::vector<float> Floats(const Matrix3& m)
{
    return std::vector<float>(m.m, m.m + 9);
}

std::vector<float> Floats(const Vector3& v)
{
    return {v.x, v.y, v.z};
}

// The quaternion holds the sine and cosine of half the angle, hence the division by 360 instead of
// 180. For 90 degrees half is about 0.785 and both come to 0.7071, the quaternion that the quarter
// turn case writes out.
Matrix3 RotationAboutZ(float degrees)
{
    const float half = degrees * 3.14159265f / 360.0f;
    Matrix3 m;
    RotationFromQuaternion(Quaternion{0, 0, std::sin(half), std::cos(half)}, m);
    return m;
}

Matrix3 Diagonal(float s)
{
    Matrix3 m;
    ScaleMatrix(m, s);
    return m;
}

// The determinant of kA is 1 * (0 - 24) - 2 * (0 - 20) + 3 * (0 - 5) = 1, so its inverse has whole
// numbers only. kA and kB do not commute: kA * kB begins with 4, 9, 4 and kB * kA with 7, 10, 6,
// so a swapped product cannot pass.
const Matrix3 kA{{1, 2, 3, 0, 1, 4, 5, 6, 0}};
const Matrix3 kB{{2, 0, 1, 1, 3, 0, 0, 1, 1}};

struct MathCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and made of
    // characters GoogleTest accepts there.
    const char* name;
    std::function<std::vector<float>()> compute;
    std::vector<float> expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in place of the
// raw bytes of the case.
void PrintTo(const MathCase& c, std::ostream* out)
{
    *out << c.name;
}

class MathTable : public ::testing::TestWithParam<MathCase> {};

TEST_P(MathTable, GivesTheExpectedNumbers)
{
    const std::vector<float> result = GetParam().compute();
    const std::vector<float>& expected = GetParam().expected;
    // Must stop the test on a mismatch, because the loop indexes both lists by the size of the
    // first.
    ASSERT_EQ(result.size(), expected.size());
    for (size_t i = 0; i < result.size(); ++i)
        EXPECT_NEAR(result[i], expected[i], 1e-5f) << "element " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MathTable,
    ::testing::Values(
        MathCase{"QuarterTurnAboutZTakesXToY",
                 [] {
                     Matrix3 m;
                     RotationFromQuaternion(Quaternion{0, 0, 0.70710677f, 0.70710677f}, m);
                     // Elements 0, 3 and 6 are the first column, which is the image of the x axis.
                     return std::vector<float>{m.m[0], m.m[3], m.m[6]};
                 },
                 {0, 1, 0}},
        MathCase{"ZeroQuaternionStaysZeroAndGivesTheIdentity",
                 [] {
                     Quaternion q{0, 0, 0, 0};
                     // A zero length must not be divided by. The quaternion stays zero, and the
                     // rotation made from it is then the identity.
                     NormalizeQuaternion(q);
                     Matrix3 m;
                     RotationFromQuaternion(q, m);
                     std::vector<float> result{q.x, q.y, q.z, q.w};
                     result.insert(result.end(), m.m, m.m + 9);
                     return result;
                 },
                 {0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}},
        MathCase{"NormalizeDividesByTheLength",
                 [] {
                     Quaternion q{0, 0, 3, 4};
                     NormalizeQuaternion(q);
                     return std::vector<float>{q.x, q.y, q.z, q.w};
                 },
                 {0, 0, 0.6f, 0.8f}},
        MathCase{"InverseOfAMatrixWithAZeroRowIsTheIdentity",
                 [] {
                     Matrix3 out;
                     // The middle row is zero, so the determinant is 0 and no inverse exists. The
                     // result is pinned to the identity, not to infinities or to whatever out held
                     // before.
                     InvertMatrix(Matrix3{{1, 2, 3, 0, 0, 0, 4, 5, 6}}, out);
                     return Floats(out);
                 },
                 {1, 0, 0, 0, 1, 0, 0, 0, 1}},
        MathCase{"InverseOfDiagonalTwoIsDiagonalHalf",
                 [] {
                     Matrix3 out;
                     InvertMatrix(Diagonal(2), out);
                     return Floats(out);
                 },
                 {0.5f, 0, 0, 0, 0.5f, 0, 0, 0, 0.5f}},
        MathCase{"InverseOfAGeneralMatrix",
                 [] {
                     Matrix3 out;
                     InvertMatrix(kA, out);
                     return Floats(out);
                 },
                 {-24, 18, 5, 20, -15, -4, -5, 4, 1}},
        MathCase{"Determinant", [] { return std::vector<float>{Determinant(kA)}; }, {1}},
        MathCase{"ComposeTurnedParentWithChildAtOneX",
                 [] {
                     Matrix3 rotation;
                     Vector3 translation;
                     // The parent's rotation turns the child's (1, 0, 0) into (0, 1, 0), and the
                     // parent's translation (1, 0, 0) is then added, giving (1, 1, 0).
                     ComposeTransform(RotationAboutZ(90), Vector3{1, 0, 0}, Diagonal(1),
                                      Vector3{1, 0, 0}, rotation, translation);
                     return Floats(translation);
                 },
                 {1, 1, 0}},
        MathCase{"ViewOfACameraAtTenZ",
                 [] {
                     Matrix3 rotation;
                     Vector3 translation;
                     ViewTransform(Diagonal(1), Vector3{0, 0, 10}, rotation, translation);
                     return Floats(translation);
                 },
                 {0, 0, -10}},
        MathCase{"MultiplyWritesABIntoB",
                 [] {
                     // Copies, because the second argument is overwritten with the product. The
                     // result lists a before b, so the case also shows that the left factor is
                     // unchanged.
                     Matrix3 a = kA, b = kB;
                     MultiplyMatrix(a, b);
                     std::vector<float> result = Floats(a);
                     const std::vector<float> product = Floats(b);
                     result.insert(result.end(), product.begin(), product.end());
                     return result;
                 },
                 {1, 2, 3, 0, 1, 4, 5, 6, 0, 4, 9, 4, 1, 7, 4, 16, 18, 5}},
        MathCase{"MultiplyOfAMatrixWithItselfSquaresIt",
                 [] {
                     Matrix3 a = kA;
                     // Both arguments are the same object, so the product has to be complete
                     // before any element of it is overwritten.
                     MultiplyMatrix(a, a);
                     return Floats(a);
                 },
                 {16, 22, 11, 20, 25, 4, 5, 16, 39}},
        MathCase{"ProductIntoIsRTimesP",
                 [] {
                     Matrix3 out;
                     // The second argument is the left factor: the expected numbers are kA * kB,
                     // the same as in the MultiplyMatrix case above.
                     ProductInto(kB, kA, out);
                     return Floats(out);
                 },
                 {4, 9, 4, 1, 7, 4, 16, 18, 5}},
        MathCase{"TransformVectorInPlace",
                 [] {
                     Vector3 v{1, 1, 1};
                     TransformVector(kA, v);
                     return Floats(v);
                 },
                 {6, 5, 11}},
        MathCase{"VectorArithmetic",
                 [] {
                     Vector3 b{1, 2, 3};
                     // Traced: (1, 2, 3) becomes (2, 3, 4), then (2, 3, 0), then (4, 6, 0). Half
                     // of its x is 2, and the length of (3, 4, 0) is 5.
                     AddInto(Vector3{1, 1, 1}, b);
                     SubtractFrom(Vector3{0, 0, 4}, b);
                     ScaleInPlace(2, b);
                     Vector3 out;
                     ScaleInto(0.5f, b, out);
                     return std::vector<float>{b.x, b.y, b.z, out.x, Length(Vector3{3, 4, 0})};
                 },
                 {4, 6, 0, 2, 5}},
        MathCase{"GLMatrixIsColumnMajor",
                 [] {
                     float out[16];
                     ToGLMatrix(kA, Vector3{7, 8, 9}, out);
                     return std::vector<float>(out, out + 16);
                 },
                 {1, 0, 5, 0, 2, 1, 6, 0, 3, 4, 0, 0, 7, 8, 9, 1}}),
    [](const ::testing::TestParamInfo<MathCase>& info) { return std::string(info.param.name); });

Quaternion RandomUnitQuaternion(std::mt19937& random)
{
    std::uniform_real_distribution<float> component(-1.0f, 1.0f);
    Quaternion q{component(random), component(random), component(random), component(random)};
    NormalizeQuaternion(q);
    return q;
}

TEST(Rotation, NormalisedQuaternionsGiveOrthonormalMatrices)
{
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        Matrix3 r;
        RotationFromQuaternion(RandomUnitQuaternion(random), r);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                // The dot product of columns i and j: 1 for a column with itself, 0 for two
                // different ones.
                const float dot = r.m[i] * r.m[j] + r.m[3 + i] * r.m[3 + j] +
                                  r.m[6 + i] * r.m[6 + j];
                EXPECT_NEAR(dot, i == j ? 1.0f : 0.0f, 1e-5f) << "columns " << i << ", " << j;
            }
        }
        // Orthonormal columns also allow a reflection, with determinant -1. This rules it out.
        EXPECT_NEAR(Determinant(r), 1.0f, 1e-5f);
    }
}

TEST(Transform, InverseComposedWithTheTransformIsTheIdentity)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> offset(-50.0f, 50.0f);
    std::uniform_real_distribution<float> scale(0.2f, 5.0f);
    for (int round = 0; round < 200; ++round) {
        Transform3D t;
        RotationFromQuaternion(RandomUnitQuaternion(random), t.rotation);
        // Scales the rotation in place, since the product lands in the second argument. With a
        // scale other than 1 the transpose is no longer the inverse, so ViewTransform has to
        // invert the scale too.
        MultiplyMatrix(Diagonal(scale(random)), t.rotation);
        t.translation = Vector3{offset(random), offset(random), offset(random)};
        Transform3D inverse;
        ViewTransform(t.rotation, t.translation, inverse.rotation, inverse.translation);
        Transform3D both = t;
        ComposeInPlace(inverse, both);
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(both.rotation.m[i], i % 4 == 0 ? 1.0f : 0.0f, 1e-4f) << "element " << i;
        // Looser than the bound on the matrix elements, because offsets of up to 50 an axis carry
        // larger rounding errors.
        EXPECT_NEAR(Length(both.translation), 0.0f, 1e-3f);
    }
}

}  // namespace
