#pragma once

// The player's log: one file, "Errorlog.txt" in the working directory,
// emptied at every start. Messages are written exactly as given, without
// levels, prefixes or added line breaks, and flushed at once so that the log
// survives a crash; only a library's message that its event repeats is
// counted instead (LogLibraryMessage).

#include "log_repeats.h"

#include <cstdint>

// Opens (and empties) the log file. Returns false when it cannot be opened;
// messages then go to standard error.
bool OpenLog(const char* path);
// Writes the count of the last message's repeats, if any, and closes the log.
void CloseLog();

// Writes text as it is (never as a format) and flushes: the player's own
// messages.
extern "C" void LogMessage(const char* text);

// A message of an effect library (its `log` service) or of the resource
// registry: written like LogMessage, unless it repeats the message before it
// from the same event (see log_repeats.h). The repeats are then counted, and
// one line says how many there were when another message comes or the log
// is closed.
extern "C" void LogLibraryMessage(const char* text);

// While it lives, library messages come from event number event of track
// number track, whose function is effect (which must outlive the scope);
// afterwards from where they came before.
class LogSourceScope {
public:
    LogSourceScope(const char* effect, int32_t track, int32_t event);
    ~LogSourceScope();
    LogSourceScope(const LogSourceScope&) = delete;
    LogSourceScope& operator=(const LogSourceScope&) = delete;

private:
    LogSource previous_;
};

// Formats a message into a buffer of 512 bytes and logs it: the form the
// player uses for its own formatted lines.
void LogFormatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
