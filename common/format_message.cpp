/*
 * Lets vsnprintf cut and terminate the text, emptying the buffer on a negative result.
 */
#include "format_message.h"

#include <cstdio>

void FormatMessageV(char* buffer, std::size_t size, const char* format, va_list args)
{
    if (std::vsnprintf(buffer, size, format, args) < 0)
        buffer[0] = '\0';
}
