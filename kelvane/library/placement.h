#pragma once

#include "math3d.h"

#include <cstdint>

class Node3D;

// Effect parameters are 32-bit words; fractional quantities arrive scaled.
// Every scaling multiplies in single precision.
inline constexpr float kPositionWordScale = 0.001f;     // 1500 is 1.5 units
inline constexpr float kQuaternionWordScale = 0.00001f;  // 100000 is 1.0
inline constexpr float kUniformScaleWordScale = 0.00001f;
inline constexpr float kAspectWordScale = 0.0001f;       // 13333 is 1.3333
// ShowRibbons3D's quaternion words: 10000 is 1.0.
inline constexpr float kRibbonQuaternionWordScale = 0.0001f;

Vector3 PositionFromWords(int32_t x, int32_t y, int32_t z);
// The rotation of the normalised quaternion words (each times wordScale);
// the zero quaternion gives the identity.
Matrix3 RotationFromWords(int32_t qx, int32_t qy, int32_t qz, int32_t qw, float wordScale);
// The same rotation with the uniform scale word applied: scale x rotation.
Matrix3 ScaledRotationFromWords(int32_t qx, int32_t qy, int32_t qz, int32_t qw, int32_t scale,
                                float quaternionWordScale = kQuaternionWordScale);
// Sets node's transform: translation from the position words, rotation from
// the quaternion words (each times quaternionWordScale) with the uniform
// scale applied.
void ApplyPlacement(Node3D& node, int32_t x, int32_t y, int32_t z, int32_t qx, int32_t qy,
                    int32_t qz, int32_t qw, int32_t scale,
                    float quaternionWordScale = kQuaternionWordScale);
