#pragma once

#include <cstdint>

namespace qxVelmarQXFgenPlugin {

// What a channel outputs between generations.
// The numbers are the public attribute values and never change.
enum class IdleBehavior : std::int32_t {
    kHoldLastValue = 400,
    kJumpToValue = 401,
};

}  // namespace qxVelmarQXFgenPlugin
