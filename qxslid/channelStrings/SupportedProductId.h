#pragma once

#include <cstdint>

namespace qxVelmarQXFgenPlugin {

// Returns for the product ids of the board family; any other id, 0 included, throws 0xBFFA0060.
void checkSupportedProductId(std::uint32_t productId);

}  // namespace qxVelmarQXFgenPlugin
