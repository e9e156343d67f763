#include "log.h"

#include "format_message.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

std::FILE* logFile = nullptr;

}  // namespace

bool OpenLog(const char* path)
{
    CloseLog();
    logFile = std::fopen(path, "wb");
    if (!logFile)
        std::fprintf(stderr, "Couldn't open the log file %s; logging to standard error\n", path);
    return logFile != nullptr;
}

void CloseLog()
{
    if (logFile)
        std::fclose(logFile);
    logFile = nullptr;
}

extern "C" void LogMessage(const char* text)
{
    std::FILE* out = logFile ? logFile : stderr;
    std::fwrite(text, 1, std::strlen(text), out);
    std::fflush(out);
}

void LogFormatted(const char* format, ...)
{
    char message[512];
    va_list args;
    va_start(args, format);
    FormatMessageV(message, sizeof message, format, args);
    va_end(args);
    LogMessage(message);
}
