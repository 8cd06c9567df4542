#pragma once

#include <cstdint>
#include <optional>

#include "builders/constants/VelmarDeviceConstants.h"
#include "builders/utilities/RangeChecks.h"

namespace qxVelmarQXFgenPlugin {

// The least and the greatest value any output mode (or function waveform, load, path) takes of an attribute
// whose range only some modes test. A bound not `taken` is only approached by the modes' limits, so that no
// mode takes it either. A value past either is refused whatever the mode, since no mode could commit it.
struct ModeBounds {
    ValueBound least;
    ValueBound greatest;
};

// Nullopt for every other attribute, which every mode tests alike or none does.
std::optional<ModeBounds> boundsOverModes(std::uint32_t attributeId, const VelmarDeviceConstants& constants);

}  // namespace qxVelmarQXFgenPlugin
