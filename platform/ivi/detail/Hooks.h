#pragma once

#include <atomic>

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

// On while the call log is on or a fault is injected; every engine call asks it first.
extern std::atomic<bool> testControlsOn;

ViStatus enterCallWithTestControls(const CallInfo& call);

// Records the call when the log is on; answers the fault injected for the function, or 0.
inline ViStatus enterCall(const CallInfo& call) {
    return testControlsOn.load(std::memory_order_relaxed) ? enterCallWithTestControls(call) : VI_SUCCESS;
}
// Records a call that answers no status (faults do not apply).
void recordCall(const CallInfo& call);

}  // namespace iviengine
