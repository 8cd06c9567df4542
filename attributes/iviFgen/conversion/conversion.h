#pragma once

#include <cstdint>
#include <string>

#include "frameworks/enums/TerminalConfiguration.h"
#include "frameworks/enums/TriggerType.h"

// The IVI Fgen presentations of internal attribute values: the forward conversions that the adapters apply
// to a user's value, and the reverse ones that the tree's resolvers apply when they store the internal value
// back into an adapter. Names compare ignoring case unless a function says otherwise. Pure functions.
namespace qxVelmarQXFgenPlugin {

// The internal start trigger: its type and, for a terminal trigger, the terminal's name.
struct StartTrigger {
    TriggerType type;
    std::string source;
};

// 0 "OnboardClock", 1 and 1202 "ClkIn", 131 "PXI_Star", 141 to 147 "PXI_Trig0" to "PXI_Trig6", 1010
// "PXI_Trig7", 1203 "DDC_ClkIn"; another value raises 0xBFFA0013 (kUsageTypeSampClkSrc).
std::string updateClockSourceToSampleClockSource(std::int32_t value);

// 0 "None", 1 and 1201 "PXI_Clk", 101 and 1010 "SYNB7", 118 "TTL7", 141 to 147 "SYNB0" to "SYNB6", 1019
// "OnboardRefClk", 1200 "RefIn", 1202 "ClkIn", 1203 "DDCClkIn"; another value raises 0xBFFA0010
// (kUsageTypeRequestedValue).
std::string iviRefClockSourceToName(std::int32_t value);

// 0 gives 300, 1 gives 301; another value raises 0xBFFA0010 (kUsageTypeRequestedValue).
TerminalConfiguration iviToTerminalConfiguration(std::int32_t value);

// 0 immediate; 1 and 1011 a terminal trigger on "PFI0"; 2 software; 141 to 147 and 1010 a terminal trigger
// on "PXI_Trig0" to "PXI_Trig7"; 1012 to 1016 one on "PFI1" to "PFI5"; another value raises 0xBFFA0013
// (kUsageTypeInvalidValue).
StartTrigger iviTriggerSourceToStartTrigger(std::int32_t value);

// The IVI start trigger source text, compared exactly: "PXI_TRIGn" and "TTLn" (n 0 to 7) and "SYNBn" (n 0
// to 6) a terminal trigger on "PXI_Trign"; "External" one on "PFI0"; "Software" software; "", "Immediate"
// and "Internal" immediate; any other text (another case included) raises 0xBFFA0013
// (kUsageTypeInvalidValue, the text).
StartTrigger normalizeStartTriggerSource(const std::string& text);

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
