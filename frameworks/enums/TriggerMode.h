#pragma once

#include <cstdint>

namespace qxVelmarQXFgenPlugin {

// The trigger mode attribute.
// The numbers are the public attribute values and never change.
enum class TriggerMode : std::int32_t {
    kSingle = 1,
    kContinuous = 2,
    kStepped = 3,
    kBurst = 4,
};

}  // namespace qxVelmarQXFgenPlugin
