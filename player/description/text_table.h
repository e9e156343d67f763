#pragma once

#include <cstdint>
#include <memory>

// The process-wide table of the demo's texts. Effect parameters name groups,
// textures and resources by index into it. Texts handed out stay valid for
// the whole run: growing the table moves the pointers, never the texts.
class TextTable {
public:
    static constexpr int32_t kGrowth = 10;

    // The one table of the process, created on first use, never destroyed.
    static TextTable& Instance();

    // Appends a copy of text; its index is the number of texts added before.
    void AddText(const char* text);

    // The text at index, or null when index is outside 0..count-1.
    const char* GetText(int32_t index) const;

    int32_t Count() const { return count_; }
    int32_t Capacity() const { return capacity_; }

private:
    void Grow();

    int32_t capacity_ = 0;
    int32_t count_ = 0;
    std::unique_ptr<std::unique_ptr<char[]>[]> items_;
};

// GetText of the process-wide table, with the signature that effect
// libraries receive as textByIndex.
extern "C" const char* GetText(int32_t index);
