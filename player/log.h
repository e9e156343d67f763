#pragma once

// The player's log: one file, "Errorlog.txt" in the working directory,
// emptied at every start. Messages are written exactly as given, without
// levels, prefixes or added line breaks, and flushed at once so that the log
// survives a crash.

// Opens (and empties) the log file. Returns false when it cannot be opened;
// messages then go to standard error.
bool OpenLog(const char* path);
void CloseLog();

// Writes text as it is (never as a format) and flushes.
extern "C" void LogMessage(const char* text);

// Formats a message into a buffer of 512 bytes and logs it: the form the
// player uses for its own formatted lines.
void LogFormatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
