#pragma once

#include <cstddef>

#include "foundation/qxerr/Status.h"

namespace qxhtl::err {

// Raises the memory-full error (-52000, "qxapalerr_memoryFull") of this allocator's error site.
void raiseAllocationFailure(qxerr::Status& status);

// Allocator of the qxhtl containers: never throws; a failed allocation answers null and raises
// -52000 into the status. Stateless, so any thread may use it.
template <typename T>
struct Allocator {
    using value_type = T;
    template <typename U>
    using rebind = Allocator<U>;

    static T* allocate(std::size_t count, qxerr::Status& status) noexcept;
    static void deallocate(T* block) noexcept;
};

// Untyped forms shared by every instance.
void* allocateBytes(std::size_t size, qxerr::Status& status) noexcept;
void deallocateBytes(void* block) noexcept;

template <typename T>
T* Allocator<T>::allocate(std::size_t count, qxerr::Status& status) noexcept {
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) {
        raiseAllocationFailure(status);
        return nullptr;
    }
    return static_cast<T*>(allocateBytes(count * sizeof(T), status));
}

template <typename T>
void Allocator<T>::deallocate(T* block) noexcept {
    deallocateBytes(block);
}

}  // namespace qxhtl::err
