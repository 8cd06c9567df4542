#pragma once

#include <cstdint>

namespace qxVelmarQXFgenPlugin {

// What a channel outputs while a script waits.
// The numbers are the public attribute values and never change.
enum class WaitBehavior : std::int32_t {
    kHoldLastValue = 400,
    kJumpToValue = 401,
};

}  // namespace qxVelmarQXFgenPlugin
