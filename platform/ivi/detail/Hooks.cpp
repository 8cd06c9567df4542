/*
 * Lets tests watch engine calls and make chosen functions fail. The ivitesting functions change
 * one process-wide state under its mutex and then refresh testControlsOn, the flag that enterCall
 * reads before it takes the slower path here. On that path a call is logged first and then checked
 * for an injected fault, so a call that is made to fail still appears in the log.
 */
#include "platform/ivi/detail/Hooks.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ivi/IviTesting.h"
#include "platform/ivi/detail/ProcessLifetime.h"
#include "platform/ivi/detail/Session.h"

namespace iviengine {
namespace {

struct Fault {
    ViStatus status;
    int remaining;  // < 0: until cleared
};

struct HookState {
    std::mutex mutex;
    std::map<std::string, Fault, std::less<>> faults;
    std::vector<ivitesting::CallRecord> log;
    std::atomic<bool> logging{false};
    std::atomic<bool> anyFault{false};
};

HookState& hooks() {
    return iviengine::processLifetime<HookState>();
}

// Call after each change of logging or anyFault, with the mutex held; a stale false would make
// enterCall skip the log and the faults.
void updateTestControlsOn(const HookState& state) {
    testControlsOn = state.logging || state.anyFault;
}

void appendToLog(HookState& state, const CallInfo& call) {
    ivitesting::CallRecord record;
    record.function = call.function;
    record.vi = call.vi;
    record.channelName = call.channelName ? call.channelName : "";
    record.attributeId = call.attributeId;
    // The value is stored as text because the record outlives the call that the pointer belongs
    // to.
    if (call.value)
        record.value = formatValue(*call.value);
    state.log.push_back(std::move(record));
}

ViStatus takeFault(HookState& state, const char* function) {
    auto it = state.faults.find(std::string_view(function));
    if (it == state.faults.end())
        return VI_SUCCESS;
    // Copied before the erase below, which invalidates the iterator.
    const ViStatus status = it->second.status;
    // With a count of 2, the first call lowers it to 1 and the second to 0, which removes the
    // fault; the third call runs normally. A negative count is never lowered.
    if (it->second.remaining > 0 && --it->second.remaining == 0)
        state.faults.erase(it);
    state.anyFault = !state.faults.empty();
    updateTestControlsOn(state);
    return status;
}

}  // namespace

std::atomic<bool> testControlsOn{false};

ViStatus enterCallWithTestControls(const CallInfo& call) {
    HookState& state = hooks();
    std::lock_guard guard(state.mutex);
    if (state.logging)
        appendToLog(state, call);
    return state.anyFault ? takeFault(state, call.function) : VI_SUCCESS;
}

void recordCall(const CallInfo& call) {
    HookState& state = hooks();
    // Read without the mutex, which the atomic permits, so calls cost little while the log is off.
    if (!state.logging)
        return;
    std::lock_guard guard(state.mutex);
    appendToLog(state, call);
}

}  // namespace iviengine

namespace ivitesting {

void injectFault(const std::string& function, ViStatus status, int times) {
    auto& state = iviengine::hooks();
    std::lock_guard guard(state.mutex);
    // Zero times adds nothing and leaves a fault already set for the function in place.
    if (times == 0)
        return;
    // Replaces an earlier fault of the same function together with its remaining count.
    state.faults[function] = iviengine::Fault{status, times};
    state.anyFault = true;
    iviengine::updateTestControlsOn(state);
}

void clearFaults() {
    auto& state = iviengine::hooks();
    std::lock_guard guard(state.mutex);
    state.faults.clear();
    state.anyFault = false;
    iviengine::updateTestControlsOn(state);
}

void enableCallLog(bool enabled) {
    auto& state = iviengine::hooks();
    std::lock_guard guard(state.mutex);
    state.logging = enabled;
    iviengine::updateTestControlsOn(state);
}

std::vector<CallRecord> callLog() {
    auto& state = iviengine::hooks();
    std::lock_guard guard(state.mutex);
    return state.log;
}

void clearCallLog() {
    auto& state = iviengine::hooks();
    std::lock_guard guard(state.mutex);
    state.log.clear();
}

std::size_t openSessionCount() {
    return iviengine::sessions().size();
}

std::vector<AddedAttribute> addedAttributes(ViSession vi) {
    std::vector<AddedAttribute> added;
    // The shared pointer keeps the session object alive while this thread waits for its lock.
    const std::shared_ptr<iviengine::Session> session = iviengine::sessions().find(vi);
    if (!session)
        return added;
    iviengine::SessionLockGuard guard(session->lock);
    if (!guard.held())
        return added;
    for (const auto& attribute : session->attributes.all()) {
        if (attribute->inherent)
            continue;
        added.push_back({attribute->id, attribute->name, attribute->type, attribute->flags,
                         attribute->repCapName, attribute->callback(IVI_VAL_READ_CALLBACK) != nullptr,
                         attribute->callback(IVI_VAL_WRITE_CALLBACK) != nullptr});
    }
    return added;
}

}  // namespace ivitesting
