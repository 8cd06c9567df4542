/*
 * Lets tests set up and inspect the shared engine state through exported C functions. Setters go
 * through change and queries through read, and both run a small lambda while holding the state's
 * mutex. What is stored here decides what the entry points answer later, so a test sets it before
 * the calls it affects. Neither helper lets an exception cross the C boundary.
 */
#include <cstdlib>
#include <cstring>

#include "platform/qxselfcalengine/EngineState.h"

// Test control: a test whose set-up could not be stored must not run on, so a failure ends the process.
namespace {

using qxselfcalengine::EngineState;
using qxselfcalengine::engineState;

// The function-level try also covers obtaining the state and locking it. The lambda runs under the
// mutex, so it must not call another function of this file.
template <typename Change>
void change(Change&& apply) try {
    EngineState& state = engineState();
    std::lock_guard lock(state.mutex);
    apply(state);
} catch (...) {
    std::abort();
}

// A failed read answers -1, which the counting functions do not otherwise produce from a container
// size.
template <typename Read>
std::int32_t read(Read&& answer) try {
    EngineState& state = engineState();
    std::lock_guard lock(state.mutex);
    return answer(state);
} catch (...) {
    return -1;
}

}  // namespace

// C linkage keeps the names unmangled, and the export attribute keeps them visible in a library
// built with hidden visibility.
#define QXSELFCALENGINE_TESTING extern "C" QXSELFCALENGINE_EXPORT

// The live counters for contexts, data spaces and handles are left alone, because they count
// objects still held, which a reset does not release.
QXSELFCALENGINE_TESTING void qxselfcalengine_testing_reset() {
    change([](EngineState& state) {
        state.failReservation = state.failRunning = state.failContextCreation = state.recordCalls = false;
        state.statuses.clear();
        state.reports.clear();
        state.opener = nullptr;
        state.log.clear();
        state.contextsCreated = 0;
    });
}

QXSELFCALENGINE_TESTING void qxselfcalengine_testing_recordCalls(std::int32_t on) {
    change([on](EngineState& state) { state.recordCalls = on != 0; });
}

QXSELFCALENGINE_TESTING void qxselfcalengine_testing_failReservation(std::int32_t fail) {
    change([fail](EngineState& state) { state.failReservation = fail != 0; });
}

QXSELFCALENGINE_TESTING void qxselfcalengine_testing_failRunning(std::int32_t fail) {
    change([fail](EngineState& state) { state.failRunning = fail != 0; });
}

QXSELFCALENGINE_TESTING void qxselfcalengine_testing_failContextCreation(std::int32_t fail) {
    change([fail](EngineState& state) { state.failContextCreation = fail != 0; });
}

QXSELFCALENGINE_TESTING void qxselfcalengine_testing_setStatus(std::int32_t entryPoint, std::int32_t status) {
    change([=](EngineState& state) { state.statuses[entryPoint] = status; });
}

// Changes only the text and leaves the enabled flag as it is. The null checks are needed because a
// std::string must not be built from a null pointer.
QXSELFCALENGINE_TESTING void qxselfcalengine_testing_setReportText(const char* resourceName,
                                                                   const char* text) {
    change(
        [=](EngineState& state) { state.reports[resourceName ? resourceName : ""].text = text ? text : ""; });
}

// Only the pointer is stored, so the function must stay callable until it is replaced or the state
// is reset.
QXSELFCALENGINE_TESTING void qxselfcalengine_testing_setDeviceOpener(QxEngineDeviceOpener opener) {
    change([opener](EngineState& state) { state.opener = opener; });
}

QXSELFCALENGINE_TESTING std::int32_t qxselfcalengine_testing_reportEnabled(const char* resourceName) {
    return read([resourceName](EngineState& state) {
        const auto found = state.reports.find(resourceName ? resourceName : "");
        return found != state.reports.end() && found->second.enabled ? 1 : 0;
    });
}

QXSELFCALENGINE_TESTING std::int32_t qxselfcalengine_testing_callCount() {
    return read([](EngineState& state) { return static_cast<std::int32_t>(state.log.size()); });
}

QXSELFCALENGINE_TESTING void qxselfcalengine_testing_call(std::int32_t index, std::int32_t* entryPoint,
                                                          std::int32_t* withContext, std::uint32_t* options,
                                                          char* text, std::int32_t textSize,
                                                          std::int32_t* textLength) {
    change([=](EngineState& state) {
        // at() throws for an index outside the log, including a negative one, which the cast turns
        // into a huge value; change then ends the process.
        const auto& call = state.log.at(static_cast<std::size_t>(index));
        *entryPoint = call.entryPoint;
        *withContext = call.withContext ? 1 : 0;
        *options = call.options;
        *textLength = call.hasText ? static_cast<std::int32_t>(call.text.size()) : -1;
        // Copies no terminating NUL. A 300-byte text with textSize 256 gives 256 bytes and a
        // textLength of 300, which shows the caller that it was cut.
        std::memcpy(text, call.text.data(),
                    std::min<std::size_t>(call.text.size(), static_cast<std::size_t>(textSize)));
    });
}

QXSELFCALENGINE_TESTING std::int32_t qxselfcalengine_testing_liveContexts() {
    return read([](EngineState& state) { return state.liveContexts; });
}

QXSELFCALENGINE_TESTING std::int32_t qxselfcalengine_testing_liveDataSpaces() {
    return read([](EngineState& state) { return state.liveDataSpaces; });
}

QXSELFCALENGINE_TESTING std::int32_t qxselfcalengine_testing_liveHandles() {
    return read([](EngineState& state) { return state.liveHandles; });
}

QXSELFCALENGINE_TESTING std::int32_t qxselfcalengine_testing_contextsCreated() {
    return read([](EngineState& state) { return state.contextsCreated; });
}
