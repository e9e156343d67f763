#pragma once

// Where the resource registry reports its problems. The start-up points this
// at the player's log; until then (and after setting null) warnings go to
// standard error. Warnings carry no line break of their own.

using ResourceWarningFunction = void (*)(const char* text);

void SetResourceWarningFunction(ResourceWarningFunction warn);

// Formats a warning into a buffer of 1024 bytes (at most 1023 characters are
// kept) and passes it to the warning function.
void WarnAboutResource(const char* format, ...) __attribute__((format(printf, 1, 2)));
