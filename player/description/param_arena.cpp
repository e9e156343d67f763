#include "param_arena.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kFirstBlock = std::size_t{64} << 10;
// The size of a huge page on x86-64, and of the largest block.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t value, std::size_t step)
{
    return (value + step - 1) / step * step;
}

}  // namespace

void ParamArena::FreeBlock::operator()(std::byte* block) const
{
    std::free(block);
}

void* ParamArena::AllocateBytes(std::size_t bytes, std::size_t alignment, Use use)
{
    std::vector<Block>& blocks = (use == Use::EveryFrame ? everyFrame_ : seldom_).blocks;
    if (blocks.empty() || RoundUp(blocks.back().filled, alignment) + bytes > blocks.back().size)
        AddBlock(use == Use::EveryFrame ? everyFrame_ : seldom_, bytes + alignment);
    Block& block = blocks.back();
    const std::size_t at = RoundUp(block.filled, alignment);
    block.filled = at + bytes;
    void* memory = block.memory.get() + at;
    std::memset(memory, 0, bytes);
    return memory;
}

// Blocks double up to a huge page; a demo with a few parameters takes little
// memory, a large one gets huge pages, which spare the frame most of its
// address translations.
void ParamArena::AddBlock(Blocks& blocks, std::size_t atLeast)
{
    std::vector<Block>& list = blocks.blocks;
    const std::size_t doubled = list.empty() ? kFirstBlock : list.back().size * 2;
    const std::size_t size = RoundUp(std::max(std::min(doubled, kHugePage), atLeast), 64);
    const std::size_t alignment = size >= kHugePage ? kHugePage : 64;
    auto* memory = static_cast<std::byte*>(std::aligned_alloc(alignment, RoundUp(size, alignment)));
    if (!memory)
        throw std::bad_alloc();
    if (alignment == kHugePage)
        madvise(memory, RoundUp(size, alignment), MADV_HUGEPAGE);  // a hint; refusal is fine
    Block block;
    block.memory.reset(memory);
    block.size = size;
    list.push_back(std::move(block));
}
