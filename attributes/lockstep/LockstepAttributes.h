#pragma once

#include <string>

#include "attributes/iviFgen/IviFgenAttributeWrapper.h"
#include "attributes/iviFgen/conversion/conversion.h"
#include "attributes/lockstep/conversion/conversion.h"
#include "frameworks/enums/TriggerType.h"

// The synchronisation library's views of the device expert's trigger and clock attributes, served under its
// own identifiers and trigger-type codes. Built in place by the lockstep attribute groups as (context,
// identifier, default); the per-script-trigger pair takes the script trigger's name as channel name.
namespace qxVelmarQXFgenPlugin {

// 5011 (start trigger) over QXFGEN_ATTR_START_TRIGGER_TYPE, and 5010 (one per script trigger) over that trigger's QXFGEN_ATTR_SCRIPT_TRIGGER_TYPE; read
// back through triggerTypeToLockstepTriggerType.
template <typename IviT>
using TriggerTypeLockstepAttribute =
    UnaryConversionIviFgenAttribute<IviT, TriggerType, &lockstepTriggerTypeToTriggerType>;

// 5127 (start trigger) over QXFGEN_ATTR_DIGITAL_EDGE_START_TRIGGER_SOURCE, and 4996 (one per script trigger) over that trigger's QXFGEN_ATTR_DIGITAL_EDGE_SCRIPT_TRIGGER_SOURCE.
template <typename IviT>
using TriggerSourceLockstepAttribute = UnaryConversionIviFgenAttribute<IviT, std::string, &passThroughString>;

// 4886 over the reference clock source name (QXFGEN_ATTR_REFERENCE_CLOCK_SOURCE).
template <typename IviT>
using RefClockSourceLockstepAttribute =
    UnaryConversionIviFgenAttribute<IviT, std::string, &passThroughString>;

}  // namespace qxVelmarQXFgenPlugin
