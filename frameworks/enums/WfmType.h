#pragma once

#include <cstdint>

namespace qxVelmarQXFgenPlugin {

// The standard-function waveform.
// The numbers are the public attribute values and never change.
enum class WfmType : std::int32_t {
    kSine = 1,
    kSquare = 2,
    kTriangle = 3,
    kRampUp = 4,
    kRampDown = 5,
    kDC = 6,
    kNoise = 101,
    kUser = 102,
};

}  // namespace qxVelmarQXFgenPlugin
