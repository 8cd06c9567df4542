#pragma once

#include <string>

#include "attributes/iviFgen/IviFgenAttributeWrapper.h"
#include "attributes/iviFgen/conversion.h"
#include "attributes/lockstep/conversion.h"
#include "frameworks/enums/TriggerType.h"

// The synchronisation library's views of the device expert's trigger and clock attributes, served under its
// own identifiers and trigger-type codes. Built in place by the lockstep attribute groups as (context,
// identifier, default); the per-script-trigger pair takes the script trigger's name as channel name.
namespace qxVelmarQXFgenPlugin {

// 5011 (start trigger) over 1150280, and 5010 (one per script trigger) over that trigger's 1150290; read
// back through triggerTypeToLockstepTriggerType.
template <typename IviT>
using TriggerTypeLockstepAttribute =
    UnaryConversionIviFgenAttribute<IviT, TriggerType, &lockstepTriggerTypeToTriggerType>;

// 5127 (start trigger) over 1150281, and 4996 (one per script trigger) over that trigger's 1150291.
template <typename IviT>
using TriggerSourceLockstepAttribute = UnaryConversionIviFgenAttribute<IviT, std::string, &passThroughString>;

// 4886 over the reference clock source name (1150113).
template <typename IviT>
using RefClockSourceLockstepAttribute =
    UnaryConversionIviFgenAttribute<IviT, std::string, &passThroughString>;

}  // namespace qxVelmarQXFgenPlugin
