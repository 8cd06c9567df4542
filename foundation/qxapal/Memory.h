// The platform layer's non-throwing allocation (nQXAPAL000::allocate); the wide strings' heap blocks are
// foundation/qxhtl/dsc/Memory.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/qxapal/tStatus.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

// The platform layer's allocation: a byte array from new[] that never throws. Null, with kErrorMemoryFull
// in the status, when memory is exhausted; null without a call when the status already holds an error.
// The caller frees the array with delete[].
std::uint8_t* allocate(std::size_t size, nQXAPALS100::tStatus& status);

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
