/*
 * Formats the caller's arguments into the exception's own buffer through FormatMessageV.
 */
#include "basic_exception.h"

#include "format_message.h"

BasicException::BasicException(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatMessageV(message_, sizeof message_, format, args);
    va_end(args);
}
