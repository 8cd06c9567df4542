#pragma once

#include <cstdint>

namespace qxVelmarQXFgenPlugin {

// The value of a waveform-handle attribute that selects no waveform.
inline constexpr std::int32_t kNoWaveformHandle = -1;
// The value of the marker-position attribute that places no marker: the terminal then shows where the
// waveform's sparse marker goes.
inline constexpr std::int32_t kNoMarkerPosition = -1;

}  // namespace qxVelmarQXFgenPlugin
