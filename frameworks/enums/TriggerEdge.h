#pragma once

#include <cstdint>

namespace qxVelmarQXFgenPlugin {

// The start and script trigger digital edges.
// The numbers are the public attribute values and never change.
enum class TriggerEdge : std::int32_t {
    kRisingEdge = 101,
    kFallingEdge = 102,
};

}  // namespace qxVelmarQXFgenPlugin
