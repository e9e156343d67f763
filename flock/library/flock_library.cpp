#include "flock_library.h"

#include <cstdarg>
#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<FlockLibrary> running;

}  // namespace

FlockLibrary::FlockLibrary(const HostServices& services) : services_(services) {}

void FlockLibrary::Log(const char* format, ...)
{
    if (services_.log == nullptr)
        return;
    char line[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    services_.log(line);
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
    running = std::make_unique<FlockLibrary>(services);
    return *running;
}

void StopLibrary()
{
    running.reset();
}
