/*
 * Owns the single running library, which StartLibrary creates, Library lends out and StopLibrary
 * destroys. Logging and text lookup go through the host's services, and either one may be null.
 */
#include "flock_library.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>

namespace {

std::unique_ptr<FlockLibrary> running;

// The whole text, however long: a line names files, and a cut line would
// lose its line break too.
std::string Formatted(const char* format, va_list arguments)
{
    // The measuring pass uses up the list it is given, so it gets a copy and the writing pass
    // keeps the original.
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length <= 0)
        return std::string();
    // One more for the closing null that vsnprintf writes: "abc" takes 4, and pop_back leaves 3.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(&text[0], text.size(), format, arguments);
    text.pop_back();
    return text;
}

}  // namespace

FlockLibrary::FlockLibrary(const HostServices& services) : services_(services) {}

void FlockLibrary::Log(const char* format, ...)
{
    if (services_.log == nullptr)
        return;
    va_list arguments;
    va_start(arguments, format);
    const std::string line = Formatted(format, arguments);
    va_end(arguments);
    services_.log(line.c_str());
}

const char* FlockLibrary::Text(int32_t index) const
{
    return services_.textByIndex != nullptr ? services_.textByIndex(index) : nullptr;
}

FlockLibrary* Library()
{
    return running.get();
}

FlockLibrary& StartLibrary(const HostServices& services)
{
    // Replaces a library that still runs, which ends pointers to it and its beats.
    running = std::make_unique<FlockLibrary>(services);
    return *running;
}

void StopLibrary()
{
    running.reset();
}
