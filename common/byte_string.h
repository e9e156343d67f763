#pragma once

#include <cstdint>

// The system's byte string: an owned buffer with its capacity and its length
// in bytes. The bytes are not kept terminated; CStr() writes the terminator on
// demand, which is why the capacity always exceeds the length.
class String {
public:
    String(const char* text = nullptr);
    String(const String& other);
    String(String&& other) noexcept;
    String& operator=(String other) noexcept;
    ~String();

    int32_t Length() const { return length_; }
    int32_t Capacity() const { return capacity_; }

    // Reading at an index outside 0..length-1 is a programming error.
    char At(int32_t index) const;

    // Terminates the buffer after the last byte and returns it.
    const char* CStr();

    // Inserts a copy of other's bytes at position; a position beyond the
    // length (or below 0) is ignored.
    void Insert(int32_t position, const String& other);

    bool operator==(const String& other) const;
    bool operator!=(const String& other) const { return !(*this == other); }

private:
    void Grow(int32_t insertedLength);

    char* buffer_;
    int32_t capacity_;
    int32_t length_;
};
