#pragma once

#include <cmath>
#include <cstdint>

// Parameter words are 32-bit and wrap like the machine words they are; these
// helpers do the wrapping in unsigned arithmetic, where it is defined.

inline int32_t WrappingAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

inline int32_t WrappingSubtract(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

inline int32_t WrappingMultiply(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// Rounds toward zero to an int32. Values beyond the range saturate and NaN
// gives 0, where a plain conversion would be undefined.
inline int32_t TruncateToInt32(double value)
{
    if (value != value)
        return 0;
    if (value >= 2147483648.0)
        return INT32_MAX;
    if (value <= -2147483649.0)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// Rounds to the nearest int32, halves away from zero; NaN and values beyond
// the range go as in TruncateToInt32. Adding the largest double below one
// half, with the value's sign, and truncating does it: the sum reaches the
// next whole number only when the value's rest is a half or more (a rest
// below a half stays at least one unit of the value's last place short of
// it). std::round would be a call into the maths library in every frame.
inline int32_t RoundToInt32(double value)
{
    if (!(value > -2147483648.5 && value < 2147483647.5))
        return TruncateToInt32(value);
    return static_cast<int32_t>(value + std::copysign(0.49999999999999994, value));
}
