/*
 * Serves a Lua state's requests by size: up to 512 bytes from the free list of the size class or
 * else from the newest page, anything larger from malloc. Blocks carry no header, so the old size
 * that Lua reports decides where a block came from. Pages are freed only by the destructor, so the
 * state must be closed before it.
 */
#include "foundation/qxxlator/lua/StateAllocator.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace qxxlator::lua {

StateAllocator::~StateAllocator() {
    while (pages_) {
        Page* previous = pages_->previous;
        std::free(pages_);
        pages_ = previous;
    }
}

void* StateAllocator::allocate(void* allocator, void* block, std::size_t oldSize, std::size_t newSize) {
    auto* self = static_cast<StateAllocator*>(allocator);
    void* answer = self->reallocate(block, block ? oldSize : 0, newSize);
    // A new size of 0 is a request to free, whose null answer is no failure.
    if (!answer && newSize != 0)
        self->failed_ = true;
    return answer;
}

// Like realloc, a call that fails answers null and leaves the block as it was.
void* StateAllocator::reallocate(void* block, std::size_t oldSize, std::size_t newSize) {
    // Going from 97 to 110 bytes stays in the 112-byte class and from 100 to 20 shrinks, so
    // neither moves; 100 to 120 does.
    if (block && newSize != 0 && isSmall(oldSize) && isSmall(newSize) &&
        (newSize <= oldSize || classOf(oldSize) == classOf(newSize)))
        return block;
    if (block && !isSmall(oldSize) && !isSmall(newSize))
        return std::realloc(block, newSize);
    void* moved = nullptr;
    if (newSize != 0) {
        moved = isSmall(newSize) ? allocateSmall(newSize) : std::malloc(newSize);
        if (!moved)
            return nullptr;
    }
    // The old block is released only now, when the new one is certain.
    if (block) {
        if (moved)
            std::memcpy(moved, block, std::min(oldSize, newSize));
        if (isSmall(oldSize))
            freeSmall(block, oldSize);
        else
            std::free(block);
    }
    return moved;
}

void* StateAllocator::allocateSmall(std::size_t size) {
    const std::size_t sizeClass = classOf(size);
    if (FreeBlock* reused = freeLists_[sizeClass]) {
        freeLists_[sizeClass] = reused->next;
        return reused;
    }
    const std::size_t rounded = (sizeClass + 1) * kGranule;
    // What remains of a page too short for the block is left unused. Before the first page both
    // pointers are null, so the rest is 0.
    if (static_cast<std::size_t>(end_ - next_) < rounded && !addPage())
        return nullptr;
    void* block = next_;
    next_ += rounded;
    return block;
}

// A block shrunk in place stays in its larger class's storage; the smaller class it joins now only
// wastes the difference.
void StateAllocator::freeSmall(void* block, std::size_t size) {
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = freeLists_[classOf(size)];
    freeLists_[classOf(size)] = freed;
}

bool StateAllocator::addPage() {
    auto* page = static_cast<Page*>(std::malloc(kPageSize));
    if (!page)
        return false;
    page->previous = pages_;
    pages_ = page;
    next_ = reinterpret_cast<char*>(page) + kGranule;  // blocks stay aligned as malloc's
    end_ = reinterpret_cast<char*>(page) + kPageSize;
    return true;
}

}  // namespace qxxlator::lua
