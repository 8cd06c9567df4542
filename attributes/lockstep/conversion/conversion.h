#pragma once

#include <cstdint>

#include "frameworks/enums/TriggerType.h"

namespace qxVelmarQXFgenPlugin {

// The synchronisation library's trigger-type code of a trigger type: 101 gives 4, 102 gives 2, 103 gives 3,
// 104 gives 5; another type (105 too) raises 0xBFFA0010.
std::int32_t triggerTypeToLockstepTriggerType(TriggerType type);

// The trigger type of a synchronisation library code: 2 gives 102, 3 gives 103, 4 gives 101, 5 gives 104;
// another code raises 0xBFFA0010.
TriggerType lockstepTriggerTypeToTriggerType(std::int32_t code);

}  // namespace qxVelmarQXFgenPlugin
