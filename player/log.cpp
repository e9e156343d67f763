/*
 * Writes messages to one log file, or to standard error while no file is open, and folds a library
 * message's repeats into one count line. Both message functions write any pending count before
 * their own text, so the count directly follows the message it refers to. The current source, set
 * and put back by nested scopes, tells one event's messages from another's.
 */
#include "log.h"

#include "format_message.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::FILE* logFile = nullptr;
// Whether what was written last ended its line (an empty log does too).
bool logEndsLine = true;
LogSource currentSource;
RepeatedMessage lastLibraryMessage;

void Write(const char* text, std::size_t length)
{
    std::FILE* out = logFile ? logFile : stderr;
    std::fwrite(text, 1, length, out);
    std::fflush(out);
    // An empty text has no last character to look at and leaves the flag as it was.
    if (length > 0)
        logEndsLine = text[length - 1] == '\n';
}

void WriteRepeatCount()
{
    const std::string line = TakeRepeatLine(lastLibraryMessage, logEndsLine);
    if (!line.empty())
        Write(line.data(), line.size());
}

}  // namespace

bool OpenLog(const char* path)
{
    // Closed first so that a pending count still goes to the old log.
    CloseLog();
    logFile = std::fopen(path, "wb");
    if (!logFile)
        std::fprintf(stderr, "Couldn't open the log file %s; logging to standard error\n", path);
    logEndsLine = true;
    return logFile != nullptr;
}

void CloseLog()
{
    WriteRepeatCount();
    ForgetMessage(lastLibraryMessage);
    if (logFile)
        std::fclose(logFile);
    logFile = nullptr;
}

extern "C" void LogMessage(const char* text)
{
    WriteRepeatCount();
    ForgetMessage(lastLibraryMessage);
    Write(text, std::strlen(text));
}

extern "C" void LogLibraryMessage(const char* text)
{
    if (CountRepeat(lastLibraryMessage, text, currentSource))
        return;
    // The count goes out first, since RememberMessage replaces the source it names and sets the
    // repeats to 0.
    WriteRepeatCount();
    RememberMessage(lastLibraryMessage, text, currentSource);
    Write(text, std::strlen(text));
}

LogSourceScope::LogSourceScope(const char* effect, int32_t track, int32_t event)
    : previous_(currentSource)
{
    currentSource = LogSource{effect, track, event};
}

LogSourceScope::~LogSourceScope()
{
    currentSource = previous_;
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
