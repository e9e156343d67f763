/*
 * Maps a buffer's name to its number; name must not be null.
 */
#include "texture_names.h"

#include <cstring>

int32_t BufferNamed(const char* name)
{
    if (std::strcmp(name, "Render1") == 0) {
        return 0;
    }
    if (std::strcmp(name, "Render2") == 0) {
        return 1;
    }
    return -1;
}
