#pragma once

#include <cstdint>
#include <string>

#include "frameworks/atat/attributes/AttributeElaboration.h"
#include "hardware/components/engine/WaveformTableInterface.h"

namespace qxVelmarQXFgenPlugin {

// The value of a waveform-handle attribute that selects no waveform.
inline constexpr std::int32_t kNoWaveformHandle = -1;
// The value of the marker-position attribute that places no marker: the terminal then shows where the
// waveform's sparse marker goes.
inline constexpr std::int32_t kNoMarkerPosition = -1;

// A waveform attribute's value that names a waveform the table lacks is refused with 0xBFFA829D, naming the
// attribute and the value; -1 and the empty name name none and pass. The checks of a trial value and the
// builders' resolves share them, so a check answers as the commit does.
void requireWaveformHandleFound(WaveformTableInterface& waveforms, const AttributeIdentity& attribute,
                                std::int32_t handle);
void requireWaveformNameFound(WaveformTableInterface& waveforms, const AttributeIdentity& attribute,
                              const std::string& name);

}  // namespace qxVelmarQXFgenPlugin
