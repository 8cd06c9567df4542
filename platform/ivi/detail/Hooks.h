#pragma once

#include "platform/ivi/IviTypes.h"
#include "platform/ivi/detail/Value.h"

namespace iviengine {

// What the call log records of one engine call.
struct CallInfo {
    const char* function;
    ViSession vi = VI_NULL;
    ViConstString channelName = nullptr;
    ViAttr attributeId = 0;
    const Value* value = nullptr;
};

// Records the call when the log is on; answers the fault injected for the function, or 0.
ViStatus enterCall(const CallInfo& call);
// Records a call that answers no status (faults do not apply).
void recordCall(const CallInfo& call);

}  // namespace iviengine
