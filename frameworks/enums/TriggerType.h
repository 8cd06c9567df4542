#pragma once

#include <cstdint>

namespace qxVelmarQXFgenPlugin {

// The start and script trigger types.
// The numbers are the public attribute values and never change.
enum class TriggerType : std::int32_t {
    kNone = 101,  // immediate
    kDigitalEdge = 102,
    kDigitalLevel = 103,
    kSoftwareEdge = 104,
    kP2PEndpointFullness = 106,
};

}  // namespace qxVelmarQXFgenPlugin
