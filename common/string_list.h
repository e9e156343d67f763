#pragma once

#include "byte_string.h"

#include <cstdint>

// A growable array of owned Strings.
class StringList {
public:
    StringList() = default;
    StringList(const StringList&) = delete;
    StringList& operator=(const StringList&) = delete;
    ~StringList();

    int32_t Count() const { return count_; }
    int32_t Capacity() const { return capacity_; }

    // Reading at an index outside 0..count-1 is a programming error.
    String& At(int32_t index) const;

    // Inserts a copy of text at position, shifting the later items up; a
    // position beyond the count (or below 0) is ignored.
    void Insert(int32_t position, const String& text);
    void Append(const String& text) { Insert(count_, text); }

private:
    void Grow();

    String** items_ = nullptr;
    int32_t capacity_ = 0;
    int32_t count_ = 0;
};
