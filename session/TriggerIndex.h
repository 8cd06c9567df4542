#pragma once

#include <cstdint>

namespace qxVelmarQXFgenPlugin {

inline constexpr std::int32_t kSoftwareStartTrigger = 1004;
inline constexpr std::int32_t kSoftwareScriptTrigger = 103;

// The board's index of a software trigger: 0 for the start trigger (1004, whatever the identifier), 1 to 4
// for the script trigger (103) named "ScriptTrigger0" to "ScriptTrigger3" in any case. The identifier is
// read in the locale's multibyte encoding (null is empty); a conversion failure raises its platform code,
// an unknown trigger or script-trigger name 0xBFFA0010 naming the parameter and the value.
std::uint32_t triggerIndexFromName(std::int32_t trigger, const char* identifier);

}  // namespace qxVelmarQXFgenPlugin
