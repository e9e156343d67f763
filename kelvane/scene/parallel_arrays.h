#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

// The growth step of the scene's lists (a group's children, a visitor's
// drawables): 0, 6, 15, 29, 50, 81, 128, ...
inline int32_t GrownCapacity(int32_t capacity)
{
    return ((capacity * 3 + 3) >> 1) + 5;
}

// Moves the first count entries of two parallel arrays into new arrays of
// capacity entries. False, with both arrays left as they were, when memory
// runs out.
template <typename First, typename Second>
bool ReallocateParallel(std::unique_ptr<First[]>& first, std::unique_ptr<Second[]>& second,
                        int32_t count, int32_t capacity)
{
    std::unique_ptr<First[]> newFirst(new (std::nothrow) First[capacity]);
    std::unique_ptr<Second[]> newSecond(new (std::nothrow) Second[capacity]);
    if (!newFirst || !newSecond) {
        return false;
    }
    std::copy(first.get(), first.get() + count, newFirst.get());
    std::copy(second.get(), second.get() + count, newSecond.get());
    first = std::move(newFirst);
    second = std::move(newSecond);
    return true;
}
