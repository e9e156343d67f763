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
class ParamArena {
public:
    ParamArena() = default;
    ParamArena(ParamArena&&) noexcept = default;
    ParamArena& operator=(ParamArena&&) noexcept = default;
    ParamArena(const ParamArena&) = delete;
    ParamArena& operator=(const ParamArena&) = delete;
    ~ParamArena() = default;

    // Zeroed room for count objects of T, valid as long as the arena.
    template <typename T>
    T* Allocate(std::size_t count)
    {
        static_assert(std::is_trivially_destructible_v<T>, "the arena never runs destructors");
        if (count > SIZE_MAX / sizeof(T))
            throw std::bad_alloc();
        return static_cast<T*>(AllocateBytes(count * sizeof(T), alignof(T)));
    }

    // The bytes handed out so far.
    std::size_t Used() const { return used_; }

private:
    struct FreeBlock {
        void operator()(std::byte* block) const;
    };
    struct Block {
        std::unique_ptr<std::byte[], FreeBlock> memory;
        std::size_t size = 0;
        std::size_t filled = 0;
    };

    void* AllocateBytes(std::size_t bytes, std::size_t alignment);
    void AddBlock(std::size_t atLeast);

    std::vector<Block> blocks_;
    std::size_t used_ = 0;
};
