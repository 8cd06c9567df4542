#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frameworks/enums/TriggerMode.h"
#include "frameworks/enums/TriggerType.h"

namespace qxVelmarQXFgenPlugin::arbwfm {

// The default script of arbitrary-waveform mode: the waveform, with its marker positions when there are
// any, played by the trigger mode (single: `repeatCount` times; continuous and burst: forever; stepped:
// `repeatCount` times per start trigger, or forever when the start trigger is immediate). A negative
// repeat count is written as its unsigned 32-bit value. An unknown trigger mode raises 0xBFFA9178.
std::string produceScript(const std::string& scriptName, TriggerMode triggerMode,
                          TriggerType startTriggerType, std::int32_t repeatCount,
                          const std::string& waveformName, const std::vector<std::uint32_t>& markerPositions,
                          const std::string& markerName, const std::string& triggerName);

}  // namespace qxVelmarQXFgenPlugin::arbwfm
