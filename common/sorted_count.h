#pragma once

#include <cstddef>

// How many of sorted[0 .. length), in rising order, are at or below value:
// the index of the first above it. The halving does not branch on the data,
// which a processor cannot predict when the searches land anywhere: each
// step is a load, a compare and a masked add.
template <typename T>
inline std::size_t CountAtOrBelow(const T* sorted, std::size_t length, T value)
{
    if (length == 0)
        return 0;
    const T* base = sorted;
    while (length > 1) {
        const std::size_t half = length / 2;
        // A mask rather than a condition, which the compiler would make a
        // branch.
        const std::size_t passed = base[half - 1] <= value ? ~std::size_t{0} : 0;
        base += half & passed;
        length -= half;
    }
    return static_cast<std::size_t>(base - sorted) + (*base <= value ? 1 : 0);
}
