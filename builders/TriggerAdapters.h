#pragma once

#include <cstdint>
#include <string>

#include "attributes/IviAdapterInterface.h"

namespace qxVelmarQXFgenPlugin {

// The lockstep views of one trigger: its type as the synchronisation library codes it, and its source.
struct LockstepTriggerAdapters {
    IviAdapterInterface<std::int32_t, TriggerType>& type;
    IviAdapterInterface<std::string, std::string>& source;
};

// The four views of the start trigger: QXFGEN_ATTR_TRIGGER_SOURCE, IVIFGEN_ATTR_START_TRIGGER_SOURCE and
// the lockstep pair.
struct StartTriggerAdapters {
    StartTriggerAdapterInterface<std::int32_t>& triggerSource;
    StartTriggerAdapterInterface<std::string>& startTriggerSource;
    LockstepTriggerAdapters lockstep;
};

}  // namespace qxVelmarQXFgenPlugin
