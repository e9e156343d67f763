#pragma once

#include <cstdarg>
#include <cstddef>

// printf-style formatting into a fixed buffer: the text is cut to size - 1
// characters and always terminated; a format error leaves it empty. Every
// bounded message of the system (exceptions, log lines, warnings) goes
// through here.
void FormatMessageV(char* buffer, std::size_t size, const char* format, va_list args);
