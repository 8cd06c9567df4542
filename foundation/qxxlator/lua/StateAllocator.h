#pragma once

#include <array>
#include <cstddef>

namespace qxxlator::lua {

// The memory of one short-lived Lua state: small blocks come from pages of its own, one free list per
// size class, and all pages go back at once when the allocator ends; larger blocks use malloc. A state
// that loads the translator scripts makes thousands of small blocks and frees them all at its close,
// which malloc serves far more slowly. Used by the one thread that uses the state; it must outlive it.
class StateAllocator {
public:
    StateAllocator() = default;
    StateAllocator(const StateAllocator&) = delete;
    StateAllocator& operator=(const StateAllocator&) = delete;
    ~StateAllocator();

    // A lua_Alloc over the allocator given as `allocator`.
    static void* allocate(void* allocator, void* block, std::size_t oldSize, std::size_t newSize);

    // Whether a request ever found no memory.
    bool failed() const { return failed_; }

private:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargestSmall = 512;
    static constexpr std::size_t kPageSize = 64 * 1024;

    struct FreeBlock {
        FreeBlock* next;
    };
    struct Page {
        Page* previous;
    };

    static bool isSmall(std::size_t size) { return size <= kLargestSmall; }
    static std::size_t classOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

    void* reallocate(void* block, std::size_t oldSize, std::size_t newSize);
    void* allocateSmall(std::size_t size);
    void freeSmall(void* block, std::size_t size);
    bool addPage();

    std::array<FreeBlock*, kLargestSmall / kGranule> freeLists_{};
    Page* pages_ = nullptr;
    char* next_ = nullptr;  // the unused rest of the newest page
    char* end_ = nullptr;
    bool failed_ = false;
};

}  // namespace qxxlator::lua
