// Stand-in for the translator manager library: sessions and translators with fixed texts that tests
// set up through the testing header; an unknown translator name is -52006.
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "platform/qxxlator/qxxlatormgr.h"
#include "platform/qxxlator/testing/XlatorManagerTesting.h"

namespace qxxlatormgr {
namespace {

// Keeps one process-wide state in which tests register texts by translator name and arm a session
// failure, and which the exported C functions consult and count under one mutex. Creating a
// translator looks its name up and hands out a record of function pointers tied to the registered
// entry. The record's operations then copy texts into memory from the caller's allocator without
// taking the mutex, so the entry must still be registered when they run. Failures go through the
// caller's status, and exceptions are caught before they can cross the C boundary.
constexpr std::int32_t kMemoryFull = -52000;
constexpr std::int32_t kSoftwareFault = -52003;
constexpr std::int32_t kResourceNotFound = -52006;
constexpr char kDetailSentinel = 'J';

struct OfferedTranslator {
    std::vector<std::string> staticTexts;  // by language; never empty
    std::string json1;
    // Kept apart from `json1` so that an empty dynamic text still counts as offered, while a null
    // one does not.
    bool hasDynamic;
};

// The record first, so that the record's address is the translator's.
struct StandInXlator {
    qxxlatormgr_Xlator record;
    // Points into the map of State. Map nodes do not move when other names are added, but `reset`
    // erases them, so a translator must not be asked for texts after that.
    const OfferedTranslator* offered;
};

struct State {
    std::mutex mutex;
    std::map<std::string, OfferedTranslator> offered;
    std::int32_t nextSessionFailure = 0;
    testing::Counters counters{};
};

// Made at first use and never destroyed: a thread still inside a call outlives exit().
State& state() {
    static State& instance = *new State;
    return instance;
}

bool takesEffect(std::int32_t current, std::int32_t next) {
    // A warning 5 gives way to -52000 but not to a warning 7, and -52006 stays when -52003
    // follows.
    return current == 0 ? next != 0 : current > 0 && next < 0;
}

// Replaces the detail with `text` through the status's own buffer contract; false when it does not fit.
bool setDetail(qxxlatormgr_Status& status, const char* text) {
    const std::size_t length = std::strlen(text);
    // Two bytes beyond the text: the terminating zero and the sentinel. "{}" therefore needs 4.
    const auto required = static_cast<std::int32_t>(length + 2);
    if (status.capacity < static_cast<std::uint32_t>(required) && !status.reallocate(&status, required))
        return false;
    if (!status.detail)
        return false;
    std::memcpy(status.detail, text, length + 1);
    // Uses the capacity as it stands after any reallocation. With capacity 8 and "{}", bytes 2 to
    // 6 become zero and byte 7 takes the sentinel, so nothing of a longer earlier detail remains.
    std::memset(status.detail + length, 0, status.capacity - length - 1);
    status.detail[status.capacity - 1] = kDetailSentinel;
    return true;
}

// Reports `code` as the family's libraries do: an error replaces success or a warning, a warning
// replaces success, otherwise the first code stays. A code that takes effect starts a detail naming the
// error constant (when there is one) and this place.
void report(qxxlatormgr_Status* status, std::int32_t code, const char* errorConstant, int line) {
    if (!status || !takesEffect(status->code, code))
        return;
    // Set before the detail is attempted, so the code reaches the caller even when no buffer can
    // be had.
    status->code = code;
    char text[256];
    const int length =
        errorConstant
            ? std::snprintf(text, sizeof text,
                            R"({"error_constant":"%s","file":"%s","line":%d,"component":"qxxlator"})",
                            errorConstant, __FILE__, line)
            : std::snprintf(text, sizeof text, R"({"file":"%s","line":%d,"component":"qxxlator"})", __FILE__,
                            line);
    // snprintf returns the length the whole text would have had, so 256 or more means it was cut
    // off; a cut text would not be valid JSON and is not stored.
    const bool written =
        length > 0 && static_cast<std::size_t>(length) < sizeof text && setDetail(*status, text);
    // An existing buffer may still describe the code just replaced, so it is overwritten with an
    // empty object. If even that does not fit, the result is ignored and the new code stands
    // alone.
    if (!written && status->detail)
        setDetail(*status, "{}");
}

char* answer(const std::string& text, qxxlatormgr_AllocateText allocate, void* context,
             qxxlatormgr_Status* status) {
    // A null old pointer asks for a fresh block, with one byte more than the text for its
    // terminator. On failure the callback does the reporting, and null is passed on.
    auto* copy = static_cast<char*>(allocate(nullptr, text.size() + 1, context, status));
    if (copy)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

char* getStaticDesc(qxxlatormgr_Xlator* xlator, std::int32_t, std::uint32_t language,
                    qxxlatormgr_AllocateText allocate, void* context, qxxlatormgr_Status* status) {
    const std::vector<std::string>& texts = reinterpret_cast<StandInXlator*>(xlator)->offered->staticTexts;
    // The code is ignored. With two texts, language 1 gets the second and language 7 falls back to
    // the first, which relies on the list never being empty.
    return answer(language < texts.size() ? texts[language] : texts.front(), allocate, context, status);
}

char* getDynamicDesc(qxxlatormgr_Xlator* xlator, const char*, std::uint32_t, const char*,
                     qxxlatormgr_AllocateText allocate, void* context, qxxlatormgr_Status* status) {
    return answer(reinterpret_cast<StandInXlator*>(xlator)->offered->json1, allocate, context, status);
}

// Fills the record's destroy slot so that calling it is harmless; the memory goes only in
// qxxlatormgr_destroyXlator.
void destroyNothing(qxxlatormgr_Xlator*) {}

}  // namespace

namespace testing {

void addTranslator(const char* name, const char* staticText, const char* json1) {
    // Takes no lock here, because the callee locks the same non-recursive mutex.
    addLocalizedTranslator(name, {staticText}, json1);
}

void addLocalizedTranslator(const char* name, const std::vector<std::string>& staticTexts,
                            const char* json1) {
    std::lock_guard lock(state().mutex);
    // Registering a known name again assigns into the same entry, so translators already created
    // from it answer with the new texts. Whether they offer the dynamic operation was settled at
    // their creation.
    state().offered[name] =
        OfferedTranslator{staticTexts.empty() ? std::vector<std::string>{""} : staticTexts,
                          json1 ? json1 : "", json1 != nullptr};
}

void failNextSession(std::int32_t code) {
    std::lock_guard lock(state().mutex);
    // Stays armed until the next session creation uses it up; 0 disarms it.
    state().nextSessionFailure = code;
}

void reset() {
    std::lock_guard lock(state().mutex);
    state().offered.clear();
    state().nextSessionFailure = 0;
    state().counters = Counters{};
}

Counters counters() {
    std::lock_guard lock(state().mutex);
    return state().counters;
}

}  // namespace testing
}  // namespace qxxlatormgr

using qxxlatormgr::report;
using qxxlatormgr::state;

extern "C" {

QXXLATORMGR_EXPORT qxxlatormgr_Session qxxlatormgr_createSession(qxxlatormgr_Status* status) {
    try {
        std::lock_guard lock(state().mutex);
        if (state().nextSessionFailure != 0) {
            report(status, state().nextSessionFailure, nullptr, __LINE__);
            // Cleared after one use, so the following call succeeds again.
            state().nextSessionFailure = 0;
            return nullptr;
        }
        ++state().counters.sessionsCreated;
        // Every session is the same non-null address. It serves only as a handle, and the other
        // functions do not read it.
        return &state();
    } catch (const std::bad_alloc&) {
        report(status, qxxlatormgr::kMemoryFull, nullptr, __LINE__);
        return nullptr;
    } catch (...) {
        report(status, qxxlatormgr::kSoftwareFault, nullptr, __LINE__);
        return nullptr;
    }
}

QXXLATORMGR_EXPORT void qxxlatormgr_destroySession(qxxlatormgr_Session) {
    try {
        std::lock_guard lock(state().mutex);
        // Counts every call, whatever handle is passed.
        ++state().counters.sessionsDestroyed;
    } catch (...) {
    }
}

QXXLATORMGR_EXPORT qxxlatormgr_Xlator* qxxlatormgr_createXlator(qxxlatormgr_Session, const char* name,
                                                                qxxlatormgr_Status* status, void*) {
    try {
        std::lock_guard lock(state().mutex);
        const auto found = state().offered.find(name);
        if (found == state().offered.end()) {
            report(status, qxxlatormgr::kResourceNotFound, "qxxlatormgr::kResourceNotFound", __LINE__);
            return nullptr;
        }
        // The dynamic operation is left null when the entry has no dynamic text, which is how a
        // caller learns that it is not offered. The object belongs to the caller until
        // qxxlatormgr_destroyXlator.
        auto* xlator = new qxxlatormgr::StandInXlator{
            {sizeof(qxxlatormgr_Xlator), qxxlatormgr::destroyNothing, qxxlatormgr::getStaticDesc,
             found->second.hasDynamic ? qxxlatormgr::getDynamicDesc : nullptr},
            &found->second};
        ++state().counters.xlatorsCreated;
        return &xlator->record;
    } catch (const std::bad_alloc&) {
        report(status, qxxlatormgr::kMemoryFull, nullptr, __LINE__);
        return nullptr;
    } catch (...) {
        report(status, qxxlatormgr::kSoftwareFault, nullptr, __LINE__);
        return nullptr;
    }
}

QXXLATORMGR_EXPORT void qxxlatormgr_destroyXlator(qxxlatormgr_Session, qxxlatormgr_Xlator* xlator) {
    try {
        std::lock_guard lock(state().mutex);
        ++state().counters.xlatorsDestroyed;
    } catch (...) {
    }
    // Outside the try block, so the object is freed even when locking for the counter fails. The
    // cast holds because the record is the first member of the allocated object.
    delete reinterpret_cast<qxxlatormgr::StandInXlator*>(xlator);
}

}  // extern "C"
