/*
 * Drives registered sessions from a test through the callback tables they handed over, and
 * forwards the control functions to the shared SyncLibrary. A session call goes through callPair,
 * which has pairOf look up the key and pick one callback pair, then runs a lambda that calls the
 * table. The lookup takes and releases the library's lock before the session is entered, so a
 * callback may itself use the library. synchronise is built from these same session calls and
 * works on one status, which decides after each call whether the run goes on.
 */
#include <algorithm>
#include <cstring>

#include "platform/common/LibraryStatus.h"
#include "platform/qxajel/SyncLibrary.h"
#include "platform/qxajel/testing/QxAjelTesting.h"

namespace qxajel::testing {
namespace {

detail::SyncLibrary& library() {
    return detail::SyncLibrary::instance();
}

// The table and context of one pair of the session under `key`; null, reported, when there is none.
template <typename Table>
const Table* pairOf(std::uint32_t key, qxajel_CallbackPair qxajel_SessionCallbacks::*member, void*& context,
                    qxajel_Status* status) {
    // A local copy is enough, because the pair holds plain pointers: the table and context belong
    // to whoever registered them and must stay alive during the call, even if the key is
    // unregistered meanwhile.
    Registration registration;
    if (!library().find(key, registration) || !(registration.callbacks.*member).functions) {
        detail::report(status, qxajel_ErrorUnknownSession, "no such session callbacks");
        return nullptr;
    }
    context = (registration.callbacks.*member).context;
    // The cast is unchecked, as the pair stores its table as a void pointer. Table must be the
    // type that qxajel.h names beside the member; the wrappers below keep the two together.
    return static_cast<const Table*>((registration.callbacks.*member).functions);
}

// Runs `call` with the table and context of the chosen pair and passes its result on. Without a
// session or table, `call` is not run and the result is a value-initialised Result: false, 0 or an
// empty container. Such a 0 looks like a real answer, so callers must look at the status. An error
// already in the status does not prevent the call.
template <typename Table, typename Result, typename Call>
Result callPair(std::uint32_t key, qxajel_CallbackPair qxajel_SessionCallbacks::*member,
                qxajel_Status* status, Call call) {
    void* context = nullptr;
    const Table* table = pairOf<Table>(key, member, context, status);
    if (!table)
        return Result{};
    return call(*table, context);
}

template <typename Result, typename Call>
Result callAttributes(std::uint32_t key, qxajel_Status* status, Call call) {
    return callPair<qxajel_AttributeControllerFunctions, Result>(
        key, &qxajel_SessionCallbacks::attributeController, status, call);
}

// For callbacks without a result: callPair gives back a value, so the lambda supplies a 0 that is
// dropped here. isDone needs its result and therefore goes to callPair directly.
template <typename Call>
void callController(std::uint32_t key, qxajel_Status* status, Call call) {
    callPair<qxajel_ControllerFunctions, int>(key, &qxajel_SessionCallbacks::controller, status,
                                              [&](const qxajel_ControllerFunctions& table, void* context) {
                                                  call(table, context);
                                                  return 0;
                                              });
}

template <typename Result, typename Call>
Result callDriverClient(std::uint32_t key, qxajel_Status* status, Call call) {
    return callPair<qxajel_DriverClientFunctions, Result>(key, &qxajel_SessionCallbacks::driverClient, status,
                                                          call);
}

template <typename Call>
void callAdjustment(std::uint32_t key, qxajel_Status* status, Call call) {
    callPair<qxajel_AdjustmentFunctions, int>(key, &qxajel_SessionCallbacks::adjustment, status,
                                              [&](const qxajel_AdjustmentFunctions& table, void* context) {
                                                  call(table, context);
                                                  return 0;
                                              });
}

// The library passes a status of its own where an earlier failure must not suppress the call.
using OwnStatus = qxplatform::OwnedStatus<qxajel_Status>;

// `context` is the std::string that getAttributeViString passed along with this callback. The text
// is taken by length, so zeros inside it are kept, and a second delivery would replace the first.
void collectText(void* context, const char* data, std::size_t length, qxajel_Status*) {
    static_cast<std::string*>(context)->assign(data, length);
}

void collectList(void* context, const char* const* values, std::size_t count, const std::size_t* lengths,
                 qxajel_Status* status) {
    auto* pieces = static_cast<std::vector<std::string>*>(context);
    for (std::size_t i = 0; i < count; ++i) {
        // A mismatch is reported but the piece is still kept, cut at its first zero. A piece
        // delivered with length 5 whose text ends after 2 characters is reported and stored with
        // 2. The loop goes on, so the result has one entry for each delivered value.
        if (std::strlen(values[i]) != lengths[i])
            detail::report(status, qxajel_ErrorInternal, "piece length differs from its text");
        pieces->emplace_back(values[i]);
    }
}

// A warning (positive code) does not count as an error, and neither does a null status, with which
// synchronise would run through all its stages.
bool isError(const qxajel_Status* status) {
    return status && status->code < 0;
}

}  // namespace

void reset() {
    library().reset();
}
void failCall(const std::string& function, std::int32_t code, int times) {
    library().failCall(function, code, times);
}
void enableCallLog(bool enabled) {
    library().enableCallLog(enabled);
}
std::vector<Call> callLog() {
    return library().callLog();
}
void clearCallLog() {
    library().clearCallLog();
}
std::vector<std::uint32_t> registeredKeys() {
    return library().keys();
}
bool findRegistration(std::uint32_t key, Registration& registration) {
    return library().find(key, registration);
}

bool lockSession(std::uint32_t key, qxajel_Status* status) {
    return callPair<qxajel_LockFunctions, bool>(key, &qxajel_SessionCallbacks::lock, status,
                                                [&](const qxajel_LockFunctions& table, void* session) {
                                                    // Starts as false so that a callback which fails
                                                    // without writing it counts as not locked, and
                                                    // synchronise will not unlock that session.
                                                    bool locked = false;
                                                    table.lock(session, &locked, status);
                                                    return locked;
                                                });
}

void unlockSession(std::uint32_t key, qxajel_Status* status) {
    callPair<qxajel_LockFunctions, int>(key, &qxajel_SessionCallbacks::lock, status,
                                        [&](const qxajel_LockFunctions& table, void* session) {
                                            table.unlock(session, status);
                                            return 0;
                                        });
}

bool hasAttribute(std::uint32_t key, const char* channel, std::int32_t id, qxajel_Status* status) {
    return callAttributes<bool>(key, status,
                                [&](const qxajel_AttributeControllerFunctions& t, void* context) {
                                    // The callback answers with an int32_t; a nonzero value of
                                    // either sign means true.
                                    return t.hasAttribute(context, channel, id, status) != 0;
                                });
}

void setAttributeViReal64(std::uint32_t key, const char* channel, std::int32_t id, double value,
                          qxajel_Status* status) {
    callAttributes<int>(key, status, [&](const qxajel_AttributeControllerFunctions& t, void* context) {
        t.setViReal64(context, channel, id, value, status);
        return 0;
    });
}

double getAttributeViReal64(std::uint32_t key, const char* channel, std::int32_t id, qxajel_Status* status) {
    return callAttributes<double>(key, status,
                                  [&](const qxajel_AttributeControllerFunctions& t, void* context) {
                                      return t.getViReal64(context, channel, id, status);
                                  });
}

void setAttributeViUInt64(std::uint32_t key, const char* channel, std::int32_t id, std::uint64_t value,
                          qxajel_Status* status) {
    callAttributes<int>(key, status, [&](const qxajel_AttributeControllerFunctions& t, void* context) {
        t.setViUInt64(context, channel, id, value, status);
        return 0;
    });
}

std::uint64_t getAttributeViUInt64(std::uint32_t key, const char* channel, std::int32_t id,
                                   qxajel_Status* status) {
    return callAttributes<std::uint64_t>(key, status,
                                         [&](const qxajel_AttributeControllerFunctions& t, void* context) {
                                             return t.getViUInt64(context, channel, id, status);
                                         });
}

void setAttributeViStringArray(std::uint32_t key, const char* channel, std::int32_t id,
                               const char* const* values, std::size_t count, qxajel_Status* status) {
    callAttributes<int>(key, status, [&](const qxajel_AttributeControllerFunctions& t, void* context) {
        // The caller's array goes to the session as it is, so the array and its texts must stay
        // valid until the callback returns.
        t.setViStringArray(context, channel, id, values, count, status);
        return 0;
    });
}

std::string getAttributeViString(std::uint32_t key, const char* channel, std::int32_t id,
                                 qxajel_Status* status) {
    return callAttributes<std::string>(key, status,
                                       [&](const qxajel_AttributeControllerFunctions& t, void* context) {
                                           std::string text;
                                           // The session delivers the text through collectText
                                           // while this call runs; `text` stays empty if it never
                                           // does.
                                           t.getViString(context, channel, id, &text, &collectText, status);
                                           return text;
                                       });
}

std::vector<std::string> getAttributeViStringArray(std::uint32_t key, const char* channel, std::int32_t id,
                                                   qxajel_Status* status) {
    using Pieces = std::vector<std::string>;
    return callAttributes<Pieces>(key, status,
                                  [&](const qxajel_AttributeControllerFunctions& t, void* context) {
                                      Pieces pieces;
                                      t.getViStringArray(context, channel, id, &pieces, &collectList, status);
                                      return pieces;
                                  });
}

void commit(std::uint32_t key, qxajel_Status* status) {
    callController(key, status, [&](const qxajel_ControllerFunctions& t, void* c) { t.commit(c, status); });
}

void initiate(std::uint32_t key, qxajel_Status* status) {
    callController(key, status, [&](const qxajel_ControllerFunctions& t, void* c) { t.initiate(c, status); });
}

bool isDone(std::uint32_t key, qxajel_Status* status) {
    return callPair<qxajel_ControllerFunctions, bool>(
        key, &qxajel_SessionCallbacks::controller, status,
        [&](const qxajel_ControllerFunctions& t, void* c) { return t.isDone(c, status); });
}

void lockstepStep(std::uint32_t key, int step, qxajel_Status* status) {
    callDriverClient<int>(key, status, [&](const qxajel_DriverClientFunctions& t, void* c) {
        decltype(t.lockstepStep1) steps[] = {t.lockstepStep1, t.lockstepStep2, t.lockstepStep3,
                                             t.lockstepStep4};
        // Checked inside the lambda, so an unknown key is reported as such before the step is
        // looked at. Step 3 picks steps[2]; 0 or 5 is reported as an invalid argument and no
        // callback runs.
        if (step < 1 || step > 4)
            detail::report(status, qxajel_ErrorInvalidArgument, "no such Lockstep step");
        else
            steps[step - 1](c, 0, status);
        return 0;
    });
}

double reportLockstepTime(std::uint32_t key, qxajel_Status* status) {
    return callDriverClient<double>(key, status, [&](const qxajel_DriverClientFunctions& t, void* c) {
        // The three words have no known meaning to the driver, so zeros are passed.
        return t.reportLockstepTime(c, 0, 0, 0, status);
    });
}

void adjustLockstepDelay(std::uint32_t key, std::uint32_t value, qxajel_Status* status) {
    callAdjustment(key, status, [&](const qxajel_AdjustmentFunctions& t, void* c) {
        t.adjustLockstepDelay(c, 0, value, status);
    });
}

void adjustSampleClockDelay(std::uint32_t key, double delay, qxajel_Status* status) {
    callAdjustment(key, status, [&](const qxajel_AdjustmentFunctions& t, void* c) {
        t.adjustSampleClockDelay(c, delay, 0.0, status);
    });
}

void synchronise(const std::vector<std::uint32_t>& keys, qxajel_Status* status) {
    std::vector<std::uint32_t> locked;
    // An error already in the status on entry means that no session is locked and nothing below
    // runs. If the second of three locks fails, the third is not tried, and `locked` still names
    // the first so that it gets released.
    for (auto key = keys.begin(); key != keys.end() && !isError(status); ++key) {
        if (lockSession(*key, status))
            locked.push_back(*key);
    }
    // The step is the outer loop, so all sessions finish step 1 before one of them begins step 2.
    // Step 4 is not part of this run.
    for (int step = 1; step <= 3 && !isError(status); ++step) {
        for (auto key = keys.begin(); key != keys.end() && !isError(status); ++key)
            lockstepStep(*key, step, status);
    }
    std::vector<double> times;
    for (auto key = keys.begin(); key != keys.end() && !isError(status); ++key)
        times.push_back(reportLockstepTime(*key, status));
    // Without an error, `times` has one entry per key in the same order, so index i fits both. An
    // empty key list has no maximum and is skipped. Times of 2.0, 5.0 and 3.0 give delays of 3.0,
    // 0.0 and 2.0: the latest session stays put and the others are moved by their distance from
    // it.
    if (!isError(status) && !times.empty()) {
        const double latest = *std::max_element(times.begin(), times.end());
        for (std::size_t i = 0; i < keys.size() && !isError(status); ++i)
            adjustSampleClockDelay(keys[i], latest - times[i], status);
    }
    // Runs after an error too, over the sessions that said they were locked, in the order they
    // were locked.
    for (std::uint32_t key : locked) {
        // A fresh status for each session keeps an earlier failure, of the run or of another
        // unlock, from affecting this unlock.
        OwnStatus unlockStatus;
        unlockSession(key, &unlockStatus);
        // Warnings are passed on as well as errors. Through report, an unlock error replaces a
        // success or a warning in the caller's status, but an error from the run itself stays.
        if (unlockStatus.code != 0)
            detail::report(status, unlockStatus.code, "unlocking failed");
    }
}

}  // namespace qxajel::testing
