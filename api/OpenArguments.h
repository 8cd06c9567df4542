#pragma once

#include "platform/ivi/IviTypes.h"

namespace qxVelmarQXFgenPlugin {

// The arguments every open export checks before anything else: a resource name ("" is the default
// simulated board, so a null one is not taken for it) and a reset flag of VI_FALSE or VI_TRUE.
void checkOpenArguments(ViConstString resourceName, ViBoolean resetDevice);
// The same for the opens that take an option string, which is required too: "" gives no options.
void checkOpenArguments(ViConstString resourceName, ViBoolean resetDevice, ViConstString optionString);

}  // namespace qxVelmarQXFgenPlugin
