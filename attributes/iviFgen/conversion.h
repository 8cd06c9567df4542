#pragma once

#include <cstdint>
#include <string>

#include "frameworks/enums/TerminalConfiguration.h"
#include "frameworks/enums/TriggerType.h"

// The IVI Fgen presentations of internal attribute values, as the tree's resolvers store them into the
// IVI adapters. Names compare ignoring case.
namespace qxVelmarQXFgenPlugin {

// "OnboardClock" 0, "PXI_Star" 131, "PXI_Trig0" to "PXI_Trig6" 141 to 147, "PXI_Trig7" 1010,
// "DDC_ClkIn" 1203, "ClkIn" 1202, any other name 1.
std::int32_t sampleClockSourceToUpdateClockSource(const std::string& name);

// 300 gives 0, 301 gives 1; another value raises 0xBFFA0010.
std::int32_t terminalConfigurationToIvi(TerminalConfiguration configuration);

// Immediate 0, software 2, a terminal trigger its source's code (PXI triggers 141 to 147 and 1010, PFI0 to
// PFI5 1011 to 1016, any other 1018); a type outside 101 to 105 raises 0xBFFA0010.
std::int32_t startTriggerToIviTriggerSource(TriggerType type, const std::string& source);

// "Immediate", "Software", or for a terminal trigger "PXI_TRIGn", "External" or "" (no source); a type
// outside 101 to 105 raises 0xBFFA0010.
std::string startTriggerToIviStartTriggerSource(TriggerType type, const std::string& source);

std::string passThroughString(const std::string& text);

}  // namespace qxVelmarQXFgenPlugin
