#include "foundation/qxhtl/err/Allocator.h"

#include <cstdlib>

namespace qxhtl::err {
namespace {

// Every allocation failure of the qxhtl containers reports this one site.
constexpr qxerr::ErrorSite kAllocationSite{"qxhtl/err/Allocator", 32, qx::identity::kComponentName,
                                           "qxapalerr_memoryFull"};
constexpr std::int32_t kMemoryFull = -52000;

}  // namespace

void raiseAllocationFailure(qxerr::Status& status) {
    qxerr::Status::setCodeWithConstant(status, kMemoryFull, kAllocationSite);
}

void* allocateBytes(std::size_t size, qxerr::Status& status) noexcept {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        raiseAllocationFailure(status);
    return block;
}

void deallocateBytes(void* block) noexcept {
    std::free(block);
}

}  // namespace qxhtl::err
