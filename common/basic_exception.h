#pragma once

#include <cstddef>

// The exception type of start-up and loading failures. It keeps one message
// in a fixed buffer, so raising it never allocates; longer messages are cut
// to the buffer's size.
class BasicException {
public:
    static constexpr std::size_t kMessageSize = 512;

    // printf-style: the format is the caller's own text, never outside input.
    explicit BasicException(const char* format, ...)
        __attribute__((format(printf, 2, 3)));

    const char* Message() const { return message_; }

private:
    char message_[kMessageSize];
};
