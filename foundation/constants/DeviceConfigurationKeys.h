#pragma once

#include <string>
#include <vector>

namespace qxVelmarQXFgenPlugin {

// The configuration keys of the option string's DriverSetup part, in this order. "Tokens" is listed but
// is not a DriverSetup tag.
inline const std::vector<std::string> kDeviceConfigurationKeys = {
    "model",        "memorysize",        "channels", "boardtype", "Bitfile", "QXBitfile", "language",
    "DebugSession", "AutoCloseBehavior", "Priority", "Tokens",    "Token0",  "Token1",    "Token2",
    "Token3",
};

}  // namespace qxVelmarQXFgenPlugin
