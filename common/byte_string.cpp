/*
 * Builds, copies, edits and compares length-counted byte buffers. Every constructor allocates, so
 * buffer_ is never null, and leaves at least one spare byte. Insert keeps that spare byte, calling
 * Grow when needed, and CStr spends it on the terminator.
 */
#include "byte_string.h"

#include "programming_error.h"

#include <cstring>
#include <utility>

namespace {

constexpr int32_t kEmptyCapacity = 10;

}  // namespace

String::String(const char* text)
{
    length_ = text ? static_cast<int32_t>(std::strlen(text)) : 0;
    capacity_ = text ? length_ + 1 : kEmptyCapacity;
    buffer_ = new char[capacity_];
    if (length_ > 0)
        std::memcpy(buffer_, text, length_);
}

String::String(const String& other)
    : buffer_(new char[other.length_ + 1]),
      capacity_(other.length_ + 1),
      length_(other.length_)
{
    if (length_ > 0)
        std::memcpy(buffer_, other.buffer_, length_);
}

String::String(String&& other) noexcept
    : buffer_(other.buffer_), capacity_(other.capacity_), length_(other.length_)
{
    // A moved-from string stays a valid empty string.
    other.buffer_ = new char[kEmptyCapacity];
    other.capacity_ = kEmptyCapacity;
    other.length_ = 0;
}

// Taking other by value makes the copy before this string changes, so self-assignment works; the
// old buffer goes out with the parameter's destructor.
String& String::operator=(String other) noexcept
{
    std::swap(buffer_, other.buffer_);
    std::swap(capacity_, other.capacity_);
    std::swap(length_, other.length_);
    return *this;
}

String::~String()
{
    delete[] buffer_;
}

char String::At(int32_t index) const
{
    if (index < 0 || index >= length_)
        RaiseProgrammingError("String::At: index outside the string");
    return buffer_[index];
}

const char* String::CStr()
{
    buffer_[length_] = '\0';
    return buffer_;
}

void String::Insert(int32_t position, const String& other)
{
    if (position < 0 || position > length_)
        return;
    const int32_t inserted = other.length_;
    // Copy first: other may be this string, whose buffer Grow replaces.
    String source(other);
    // The - 1 reserves the terminator's byte: with capacity 10 and length 4, five more bytes fit
    // and six call Grow.
    if (capacity_ - length_ - 1 < inserted)
        Grow(inserted);
    // The tail moves up before the gap is filled; its old and new ranges can overlap, hence
    // memmove.
    std::memmove(buffer_ + position + inserted, buffer_ + position,
                 length_ - position);
    if (inserted > 0)
        std::memcpy(buffer_ + position, source.buffer_, inserted);
    length_ += inserted;
}

void String::Grow(int32_t insertedLength)
{
    // An empty default string taking 12 bytes goes from 10 to (30 + 36) / 2 + 2 = 35.
    const int32_t capacity = (3 * capacity_ + 3 * insertedLength) / 2 + 2;
    char* buffer = new char[capacity];
    if (length_ > 0)
        std::memcpy(buffer, buffer_, length_);
    delete[] buffer_;
    buffer_ = buffer;
    capacity_ = capacity;
}

bool String::operator==(const String& other) const
{
    return length_ == other.length_ &&
           (length_ == 0 || std::memcmp(buffer_, other.buffer_, length_) == 0);
}
