/*
 * Turns calls into text lines appended to a file, with RecordEffectCall building its line and
 * handing it to Record.
 */
#include "recording.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

void Record(const char* format, ...)
{
    const char* path = std::getenv("MORVEX_RECORD_FILE");
    if (!path)
        return;
    // Opened for appending and closed on every call, so libraries writing to the same file add
    // lines in call order.
    std::FILE* file = std::fopen(path, "a");
    if (!file)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(file, format, args);
    va_end(args);
    std::fputc('\n', file);
    std::fclose(file);
}

void RecordEffectCall(const char* tag, const char* name, const EventState* state,
                      void* const* slot, const int32_t* values, int count)
{
    std::string params;
    // A count of 0 leaves values unread, so it may be null there.
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            params += ',';
        params += std::to_string(values[i]);
    }
    Record("%s %s phase=%d elapsed=%u start=%u duration=%u constant=%d result=%d slot=%s "
           "params=%s",
           tag, name, state->phase, state->elapsed, state->start, state->duration,
           state->constantParams ? 1 : 0, state->result, *slot ? "set" : "null",
           params.c_str());
}
