#include "foundation/qxhtl/SharedPtr.h"

namespace qxhtl::internal {

void SharedPtrStorageBase::release() noexcept {
    if (useCount_.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    dispose();
    // Only the users' own weak reference is left: nobody else can reach the block.
    if (weakCount_.load(std::memory_order_acquire) == 1) {
        destroy();
        return;
    }
    if (weakCount_.fetch_sub(1, std::memory_order_acq_rel) == 1)
        destroy();
}

}  // namespace qxhtl::internal
