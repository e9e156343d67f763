#pragma once

#include <cstddef>

// Bytes the process has allocated and not freed, from the allocator that is
// in use: AddressSanitizer's when the test is built with it, glibc's
// otherwise.
size_t HeapBytesInUse();
