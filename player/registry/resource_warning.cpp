/*
 * Formats the registry's warnings and hands each to a replaceable function, which writes to
 * standard error until another is set.
 */
#include "resource_warning.h"

#include "format_message.h"

#include <cstdarg>
#include <cstdio>

namespace {

void WarnToStandardError(const char* text)
{
    std::fputs(text, stderr);
    std::fflush(stderr);
}

// Never null, since the setter puts the default back in that case; WarnAboutResource calls it
// unchecked.
ResourceWarningFunction warningFunction = WarnToStandardError;

}  // namespace

void SetResourceWarningFunction(ResourceWarningFunction warn)
{
    warningFunction = warn ? warn : WarnToStandardError;
}

void WarnAboutResource(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    FormatMessageV(text, sizeof text, format, args);
    va_end(args);
    warningFunction(text);
}
