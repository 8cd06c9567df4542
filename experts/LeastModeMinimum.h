#pragma once

#include <cstdint>
#include <optional>

#include "builders/constants/VelmarDeviceConstants.h"

namespace qxVelmarQXFgenPlugin {

// The least value any output mode takes of an attribute whose range only some modes (or some function
// waveforms) test; nullopt for every other attribute, which every mode tests alike or none does. A value
// below it is refused whatever the mode, since no mode could ever commit it.
std::optional<double> leastMinimumOverModes(std::uint32_t attributeId,
                                            const VelmarDeviceConstants& constants);

}  // namespace qxVelmarQXFgenPlugin
