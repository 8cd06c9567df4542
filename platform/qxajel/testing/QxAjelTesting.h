#pragma once

// Test control of the synchronisation library stand-in (libqxajel.so.1). Only tests include this header.
//
// The library keeps a copy of each registration's two callback blocks under its key (the key chosen by
// the caller, or handed out from 0x10000000 on by registerSessionGetKey) until the key is unregistered.
// The session calls below reach a registered session through its stored tables, as the library does
// while it synchronises sessions: context first, the caller's status last. An unknown key, or a pair
// that was registered empty, is reported as qxajel_ErrorUnknownSession without any call. The control
// functions are thread-safe; the library holds no lock while it calls into a session. Tests call
// `reset` first.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/qxajel/qxajel.h"

namespace qxajel::testing {

// One entry-point call as it arrived: its name without the prefix and its key (0 where it has none).
struct Call {
    std::string function;
    std::uint32_t key = 0;

    friend bool operator==(const Call&, const Call&) = default;
};

// What one registration handed over.
struct Registration {
    std::uint32_t version = 0;
    std::uint32_t minimumVersion = 0;
    qxajel_SessionCallbacks callbacks{};
    qxajel_SessionCallbacksExtension extension{};
    bool extensionGiven = false;
};

// Forgets registrations, faults and the call log; the log is turned off.
QXAJEL_EXPORT void reset();
// The next `times` calls of `function` (without its prefix) answer `code` in their status and do nothing
// else; a negative `times` arms the fault until reset.
QXAJEL_EXPORT void failCall(const std::string& function, std::int32_t code, int times = 1);
QXAJEL_EXPORT void enableCallLog(bool enabled);
QXAJEL_EXPORT std::vector<Call> callLog();
QXAJEL_EXPORT void clearCallLog();
QXAJEL_EXPORT std::vector<std::uint32_t> registeredKeys();
// False when nothing is registered under the key.
QXAJEL_EXPORT bool findRegistration(std::uint32_t key, Registration& registration);

// Calls into the session registered under `key`.
QXAJEL_EXPORT bool lockSession(std::uint32_t key, qxajel_Status* status);
QXAJEL_EXPORT void unlockSession(std::uint32_t key, qxajel_Status* status);
QXAJEL_EXPORT bool hasAttribute(std::uint32_t key, const char* channel, std::int32_t id,
                                qxajel_Status* status);
QXAJEL_EXPORT void setAttributeViReal64(std::uint32_t key, const char* channel, std::int32_t id, double value,
                                        qxajel_Status* status);
QXAJEL_EXPORT double getAttributeViReal64(std::uint32_t key, const char* channel, std::int32_t id,
                                          qxajel_Status* status);
QXAJEL_EXPORT void setAttributeViUInt64(std::uint32_t key, const char* channel, std::int32_t id,
                                        std::uint64_t value, qxajel_Status* status);
QXAJEL_EXPORT std::uint64_t getAttributeViUInt64(std::uint32_t key, const char* channel, std::int32_t id,
                                                 qxajel_Status* status);
QXAJEL_EXPORT void setAttributeViStringArray(std::uint32_t key, const char* channel, std::int32_t id,
                                             const char* const* values, std::size_t count,
                                             qxajel_Status* status);
QXAJEL_EXPORT std::string getAttributeViString(std::uint32_t key, const char* channel, std::int32_t id,
                                               qxajel_Status* status);
// Each piece as delivered, checked against its delivered length (a mismatch is qxajel_ErrorInternal).
QXAJEL_EXPORT std::vector<std::string> getAttributeViStringArray(std::uint32_t key, const char* channel,
                                                                 std::int32_t id, qxajel_Status* status);
QXAJEL_EXPORT void commit(std::uint32_t key, qxajel_Status* status);
QXAJEL_EXPORT void initiate(std::uint32_t key, qxajel_Status* status);
QXAJEL_EXPORT bool isDone(std::uint32_t key, qxajel_Status* status);
// Step 1 to 4 of the Lockstep protocol.
QXAJEL_EXPORT void lockstepStep(std::uint32_t key, int step, qxajel_Status* status);
QXAJEL_EXPORT double reportLockstepTime(std::uint32_t key, qxajel_Status* status);
QXAJEL_EXPORT void adjustLockstepDelay(std::uint32_t key, std::uint32_t value, qxajel_Status* status);
QXAJEL_EXPORT void adjustSampleClockDelay(std::uint32_t key, double delay, qxajel_Status* status);

// One synchronisation of the sessions under `keys`, as the library runs it: lock every session, steps
// 1, 2 and 3 on every session, the Lockstep time of each, then each session's sample clock moved by the
// time that separates it from the latest one, and every session that was locked unlocked again. The
// first error stops the run before the adjustment; the unlocking happens in any case.
QXAJEL_EXPORT void synchronise(const std::vector<std::uint32_t>& keys, qxajel_Status* status);

// Resets the stand-in and turns the call log on when it begins; resets it when it ends.
class ScopedSyncLibrary {
public:
    ScopedSyncLibrary() {
        reset();
        enableCallLog(true);
    }
    ~ScopedSyncLibrary() { reset(); }
    ScopedSyncLibrary(const ScopedSyncLibrary&) = delete;
    ScopedSyncLibrary& operator=(const ScopedSyncLibrary&) = delete;
};

}  // namespace qxajel::testing
