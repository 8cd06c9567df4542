#pragma once

#include <cstdint>

namespace qxVelmarQXFgenPlugin {

// The output terminal configuration.
// The numbers are the public attribute values and never change.
enum class TerminalConfiguration : std::int32_t {
    kSingleEnded = 300,
    kDifferential = 301,
};

}  // namespace qxVelmarQXFgenPlugin
