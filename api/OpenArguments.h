#pragma once

#include "platform/ivi/IviTypes.h"

namespace qxVelmarQXFgenPlugin {

// resetDevice of every open function, checked before the open touches a board or the session table:
// a value other than VI_TRUE or VI_FALSE throws 0xBFFA0010 naming the parameter and the value.
ViBoolean checkedResetDevice(ViBoolean resetDevice);

}  // namespace qxVelmarQXFgenPlugin
