/*
 * Routes the replaced global operators through malloc and free and counts the requests in one
 * variable. Releases leave it alone, so the difference between two readings is the number of
 * allocations made between them.
 */
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

long allocations = 0;

void* CountedAllocation(std::size_t size)
{
    ++allocations;
    // malloc(0) may return null, which would pass for a failure here, so an empty request asks for
    // one byte.
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

}  // namespace

long AllocationCount()
{
    return allocations;
}

void* operator new(std::size_t size)
{
    return CountedAllocation(size);
}

void* operator new[](std::size_t size)
{
    return CountedAllocation(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // Counted before malloc runs, so a request that ends in null counts too.
    ++allocations;
    return std::malloc(size ? size : 1);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    ++allocations;
    return std::malloc(size ? size : 1);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
