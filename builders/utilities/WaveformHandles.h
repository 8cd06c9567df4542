#pragma once

#include <cstdint>

namespace qxVelmarQXFgenPlugin {

// The value of a waveform-handle attribute that selects no waveform.
inline constexpr std::int32_t kNoWaveformHandle = -1;

}  // namespace qxVelmarQXFgenPlugin
