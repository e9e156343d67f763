#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

// Memory for the parameters of a demo's events: blocks that are handed out
// in order and freed all at once. What is handed out one after the other
// lies side by side, so that the parameters a frame reads can be laid out to
// share cache lines and pages; large blocks ask the kernel for huge pages.
// What a frame rarely reads goes to blocks of its own, where it does not
// come between what a frame reads every time.
class ParamArena {
public:
    ParamArena() = default;
    ParamArena(ParamArena&&) noexcept = default;
    ParamArena& operator=(ParamArena&&) noexcept = default;
    ParamArena(const ParamArena&) = delete;
    ParamArena& operator=(const ParamArena&) = delete;
    ~ParamArena() = default;

    enum class Use { EveryFrame, Seldom };

    // Zeroed room for count objects of T, valid as long as the arena.
    template <typename T>
    T* Allocate(std::size_t count, Use use = Use::EveryFrame)
    {
        static_assert(std::is_trivially_destructible_v<T>, "the arena never runs destructors");
        if (count > SIZE_MAX / sizeof(T))
            throw std::bad_alloc();
        return static_cast<T*>(AllocateBytes(count * sizeof(T), alignof(T), use));
    }

private:
    struct FreeBlock {
        void operator()(std::byte* block) const;
    };
    struct Block {
        std::unique_ptr<std::byte[], FreeBlock> memory;
        std::size_t size = 0;
        std::size_t filled = 0;
    };

    // The blocks of one use, the last of which is being filled.
    struct Blocks {
        std::vector<Block> blocks;
    };

    void* AllocateBytes(std::size_t bytes, std::size_t alignment, Use use);
    static void AddBlock(Blocks& blocks, std::size_t atLeast);

    Blocks everyFrame_;
    Blocks seldom_;
};
