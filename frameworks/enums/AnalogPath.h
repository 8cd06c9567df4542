#pragma once

#include <cstdint>

namespace qxVelmarQXFgenPlugin {

// The analog path attribute.
// The numbers are the public attribute values and never change.
enum class AnalogPath : std::int32_t {
    kMainAnalogPath = 0,
    kDirectAnalogPath = 1,
    kFixedLowGainAnalogPath = 2,
    kFixedHighGainAnalogPath = 3,
};

}  // namespace qxVelmarQXFgenPlugin
