#pragma once

#include <cstdint>

namespace qxVelmarQXFgenPlugin {

// The sample clock mode attribute.
// The numbers are the public attribute values and never change.
enum class SampleClockMode : std::int32_t {
    kHighResolution = 0,
    kDivideDown = 1,
    kAutomatic = 2,
};

}  // namespace qxVelmarQXFgenPlugin
