#pragma once

#include <cstdint>

namespace qxVelmarQXFgenPlugin {

// The message language an open asks for through the DriverSetup tag "Language" of its option string
// (multibyte locale text): 0 English (also for no option string or no tag), 1 French, 2 German,
// 3 Japanese, 4 Korean, 5 Simplified Chinese. An unknown code throws 0xBFFA0010 with
// kUsageTypeInvalidString; a text that cannot be converted or parsed throws its code.
std::int32_t parseOptionStringForInit(const char* optionString);

}  // namespace qxVelmarQXFgenPlugin
