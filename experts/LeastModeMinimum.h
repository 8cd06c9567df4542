#pragma once

#include <cstdint>
#include <optional>

#include "builders/constants/VelmarDeviceConstants.h"

namespace qxVelmarQXFgenPlugin {

// The least value any output mode takes of an attribute whose range only some modes (or some function
// waveforms) test. `taken` is false where the modes' minima only approach it, so that no mode takes it either.
// A value below it (or at it, when not taken) is refused whatever the mode, since no mode could commit it.
struct LeastModeMinimum {
    double value;
    bool taken;
};

// Nullopt for every other attribute, which every mode tests alike or none does.
std::optional<LeastModeMinimum> leastMinimumOverModes(std::uint32_t attributeId,
                                                      const VelmarDeviceConstants& constants);

}  // namespace qxVelmarQXFgenPlugin
