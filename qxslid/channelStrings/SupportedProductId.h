#pragma once

#include <cstdint>

namespace qxVelmarQXFgenPlugin {

// Returns for the product ids of the board family; any other id, 0 included, throws 0xBFFA0060.
void checkSupportedProductId(std::uint32_t productId);
// The product id of a short model name of the family (letter case ignored); any other name, a null one
// included, throws 0xBFFA0060 naming it and the models the driver takes.
std::uint32_t supportedProductIdOfModel(const char* modelName);

}  // namespace qxVelmarQXFgenPlugin
