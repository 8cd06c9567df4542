/*
 * Backs the typed Allocator with malloc and free, turning a failed allocation into a memory-full
 * error in the caller's status instead of an exception.
 */
#include "foundation/qxhtl/err/Allocator.h"

#include <cstdlib>

#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxhtl::err {
namespace {

// Every allocation failure of the qxhtl containers reports this one site.
constexpr const qxerr::CatalogueEntry& kMemoryFull = qxerr::catalogue::qxapalerr_memoryFull;
constexpr qxerr::ErrorSite kAllocationSite{"qxhtl/err/Allocator", 32, qx::identity::kComponentName,
                                           kMemoryFull.errorConstant};

}  // namespace

void raiseAllocationFailure(qxerr::Status& status) {
    qxerr::Status::setCodeWithConstant(status, kMemoryFull.code, kAllocationSite);
}

void* allocateBytes(std::size_t size, qxerr::Status& status) noexcept {
    // malloc(0) may return null, which would be taken for a failure, so an empty request asks for
    // one byte.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        raiseAllocationFailure(status);
    return block;
}

void deallocateBytes(void* block) noexcept {
    std::free(block);
}

}  // namespace qxhtl::err
