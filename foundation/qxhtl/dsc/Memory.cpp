/*
 * Wraps malloc, realloc and free so that a failed request throws std::bad_alloc; allocate turns a
 * size of zero into one byte, so null from malloc can only mean failure.
 */
#include "foundation/qxhtl/dsc/Memory.h"

#include <cstdlib>
#include <new>

namespace qx::dsc {

void* allocate(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        throw std::bad_alloc();
    return block;
}

void* reallocate(void* block, std::size_t size) {
    if (size == 0) {
        std::free(block);
        return nullptr;
    }
    void* resized = std::realloc(block, size);
    if (!resized)
        throw std::bad_alloc();
    return resized;
}

void deallocate(void* block) noexcept {
    if (block)
        std::free(block);
}

}  // namespace qx::dsc
