#pragma once

#include <cstdint>

// The names of the render texture's buffers, compared exactly (case
// counts): "Render1" is buffer 0, "Render2" buffer 1. -1 for any other.
int32_t BufferNamed(const char* name);
