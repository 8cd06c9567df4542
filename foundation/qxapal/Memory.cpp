/*
 * Allocates with nothrow new and reports failure through the status; a size of 0 still yields a
 * non-null array that the caller must free.
 */
#include "foundation/qxapal/Memory.h"

#include <new>

#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxapal/PlatformError.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

std::uint8_t* allocate(std::size_t size, nQXAPALS100::tStatus& status) {
    if (status.isFatal())
        return nullptr;
    auto* bytes = new (std::nothrow) std::uint8_t[size];
    if (!bytes)
        QXAPAL_SET_CODE(status, kErrorMemoryFull);
    return bytes;
}

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
