// The wide strings' throwing heap blocks (qx::dsc::allocate); the platform layer's allocation is
// foundation/qxapal/Memory.h.
#pragma once

#include <cstddef>

// Heap blocks of the wide strings: malloc and realloc that throw std::bad_alloc instead of answering
// null, and free.
namespace qx::dsc {

void* allocate(std::size_t size);
// Resizes block (null allocates); a failure leaves block as it was. Size 0 frees it and answers null.
void* reallocate(void* block, std::size_t size);
void deallocate(void* block) noexcept;

}  // namespace qx::dsc
