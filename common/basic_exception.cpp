#include "basic_exception.h"

#include <cstdarg>
#include <cstdio>

BasicException::BasicException(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // vsnprintf cuts at kMessageSize - 1 characters and always terminates.
    if (std::vsnprintf(message_, sizeof message_, format, args) < 0)
        message_[0] = '\0';
    va_end(args);
}
