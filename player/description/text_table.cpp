/*
 * Keeps owned copies of texts in an array that grows in fixed steps and looks them up by index.
 * The exported function forwards to the process-wide table.
 */
#include "text_table.h"

#include <cstring>
#include <new>

TextTable& TextTable::Instance()
{
    // Deliberately never destroyed: effect libraries may hold its texts until
    // the very end of the process.
    static TextTable* table = new TextTable;
    return *table;
}

void TextTable::AddText(const char* text)
{
    const std::size_t length = std::strlen(text);
    // The copy and any larger array are allocated before the count changes, so a failed allocation
    // leaves the table as it was.
    auto copy = std::make_unique<char[]>(length + 1);
    std::memcpy(copy.get(), text, length + 1);
    if (count_ == capacity_)
        Grow();
    items_[count_++] = std::move(copy);
}

const char* TextTable::GetText(int32_t index) const
{
    if (index < 0 || index >= count_)
        return nullptr;
    return items_[index].get();
}

void TextTable::Grow()
{
    // Capacity goes 0, 10, 20, so the first text added already triggers a growth.
    const int32_t capacity = capacity_ + kGrowth;
    auto items = std::make_unique<std::unique_ptr<char[]>[]>(capacity);
    for (int32_t i = 0; i < count_; ++i)
        items[i] = std::move(items_[i]);
    items_ = std::move(items);
    capacity_ = capacity;
}

extern "C" const char* GetText(int32_t index)
{
    return TextTable::Instance().GetText(index);
}
