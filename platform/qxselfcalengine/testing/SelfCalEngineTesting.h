#pragma once

// Test control of the run-time engine stand-in. Only tests include this header. The state is
// process-wide and thread-safe; tests reset it.
//
// The procedure: entry point 0 sets the report flag of a resource, 1 and 2 answer its report text (empty
// while the report is not enabled), 3 calibrates a resource and 4 a device path, which it opens through
// the device opener a test sets (without one, the path is opened as a file).

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

extern "C" {

// Opens and closes `path`; answers 0 or a negative platform code.
typedef std::int32_t (*QxEngineDeviceOpener)(const char* path);

// Back to no failures, statuses 0, no reports, no opener, an empty log that does not record.
void qxselfcalengine_testing_reset();
void qxselfcalengine_testing_recordCalls(std::int32_t record);
void qxselfcalengine_testing_failReservation(std::int32_t fail);
void qxselfcalengine_testing_failRunning(std::int32_t fail);
void qxselfcalengine_testing_failContextCreation(std::int32_t fail);
// The status entry point `entryPoint` leaves when nothing else fails.
void qxselfcalengine_testing_setStatus(std::int32_t entryPoint, std::int32_t status);
void qxselfcalengine_testing_setReportText(const char* resourceName, const char* text);
void qxselfcalengine_testing_setDeviceOpener(QxEngineDeviceOpener opener);
std::int32_t qxselfcalengine_testing_reportEnabled(const char* resourceName);

// The call log: one record per CallEntryPoint. Answers the number of records; copies record `index`.
// `text` receives up to `textSize` bytes of the slot-0 text and `textLength` its full length (-1 when
// slot 0 held no text).
std::int32_t qxselfcalengine_testing_callCount();
void qxselfcalengine_testing_call(std::int32_t index, std::int32_t* entryPoint, std::int32_t* withContext,
                                  std::uint32_t* options, char* text, std::int32_t textSize,
                                  std::int32_t* textLength);
// What is held now: contexts, data spaces and handles not yet released.
std::int32_t qxselfcalengine_testing_liveContexts();
std::int32_t qxselfcalengine_testing_liveDataSpaces();
std::int32_t qxselfcalengine_testing_liveHandles();
std::int32_t qxselfcalengine_testing_contextsCreated();
}

namespace qxselfcalengine::testing {

struct Call {
    std::int32_t entryPoint = -1;
    bool withContext = false;
    std::uint32_t options = 0;
    bool hasText = false;
    std::string text;
};

inline std::vector<Call> calls() {
    std::vector<Call> result;
    for (std::int32_t index = 0; index < qxselfcalengine_testing_callCount(); ++index) {
        Call call;
        std::int32_t withContext = 0;
        std::int32_t length = 0;
        char text[256] = {};
        qxselfcalengine_testing_call(index, &call.entryPoint, &withContext, &call.options, text, sizeof text,
                                     &length);
        call.withContext = withContext != 0;
        call.hasText = length >= 0;
        if (length > 0)
            call.text.assign(text, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof text));
        result.push_back(call);
    }
    return result;
}

// Resets the stand-in when it begins and when it ends.
class ScopedEngine {
public:
    ScopedEngine() {
        qxselfcalengine_testing_reset();
        qxselfcalengine_testing_recordCalls(1);
    }
    ~ScopedEngine() { qxselfcalengine_testing_reset(); }
    ScopedEngine(const ScopedEngine&) = delete;
    ScopedEngine& operator=(const ScopedEngine&) = delete;
};

}  // namespace qxselfcalengine::testing
