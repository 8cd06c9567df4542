#pragma once

#include <cstdint>

namespace qxVelmarQXFgenPlugin {

// The display name of an attribute identifier for error elaborations; "Not Available" when unknown.
const char* attributeDisplayName(std::int32_t attributeId);

}  // namespace qxVelmarQXFgenPlugin
