#include "heap_in_use.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVEX_ASAN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MORVEX_ASAN_ALLOCATOR 1
#endif

#if defined(MORVEX_ASAN_ALLOCATOR)
// Declared here: GCC's runtime has it, but not the header clang ships it in.
extern "C" size_t __sanitizer_get_current_allocated_bytes();

size_t HeapBytesInUse()
{
    return __sanitizer_get_current_allocated_bytes();
}
#else
#include <malloc.h>

size_t HeapBytesInUse()
{
    // Small blocks from the arenas, and the large ones glibc maps itself.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
#endif
