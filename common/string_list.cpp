/*
 * Holds pointers to separately allocated Strings, so growing and shifting move only pointers, and
 * references from At survive an Insert.
 */
#include "string_list.h"

#include "programming_error.h"

#include <memory>

StringList::~StringList()
{
    for (int32_t i = count_ - 1; i >= 0; --i)
        delete items_[i];
    delete[] items_;
}

String& StringList::At(int32_t index) const
{
    if (index < 0 || index >= count_)
        RaiseProgrammingError("StringList::At: index outside the list");
    return *items_[index];
}

void StringList::Insert(int32_t position, const String& text)
{
    if (position < 0 || position > count_)
        return;
    // Copied before the array changes: if this allocation or the one in Grow throws, the list
    // keeps its items and the copy is freed.
    auto item = std::make_unique<String>(text);
    if (count_ == capacity_)
        Grow();
    for (int32_t i = count_; i > position; --i)
        items_[i] = items_[i - 1];
    items_[position] = item.release();
    ++count_;
}

void StringList::Grow()
{
    // Capacities run 0, 2, 5, 9; the + 2 gets growth off zero.
    const int32_t capacity = capacity_ + capacity_ / 2 + 2;
    String** items = new String*[capacity];
    for (int32_t i = 0; i < count_; ++i)
        items[i] = items_[i];
    delete[] items_;
    items_ = items;
    capacity_ = capacity;
}
