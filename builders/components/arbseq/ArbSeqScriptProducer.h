#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frameworks/enums/TriggerMode.h"
#include "frameworks/enums/TriggerType.h"

namespace qxVelmarQXFgenPlugin::arbseq {

// The default script of arbitrary-sequence mode: one step per waveform name, each played its loop count
// (a sample count other than 0 plays that many samples; a marker location other than -1 adds the marker),
// the whole sequence once in single mode and forever otherwise; stepped mode waits for the start trigger
// after each step, burst mode repeats each step until the trigger arrives. The per-step vectors hold at
// least as many entries as there are names. No names give the empty text, whatever the trigger mode;
// otherwise an unknown trigger mode raises 0xBFFA9178.
std::string produceScript(const std::string& scriptName, TriggerMode triggerMode,
                          TriggerType startTriggerType, const std::vector<std::string>& waveformNames,
                          const std::vector<std::uint32_t>& loopCounts,
                          const std::vector<std::int32_t>& sampleCounts,
                          const std::vector<std::int32_t>& markerLocations, const std::string& markerName,
                          const std::string& triggerName);

}  // namespace qxVelmarQXFgenPlugin::arbseq
