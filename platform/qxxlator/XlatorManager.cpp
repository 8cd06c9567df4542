// Stand-in for the translator manager library: sessions and translators with fixed texts that tests
// set up through the testing header; an unknown translator name is -52006.
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "foundation/identity/Export.h"
#include "foundation/qxerr/ErrorSite.h"
#include "foundation/qxxlator/ManagerInterface.h"
#include "platform/qxxlator/testing/XlatorManagerTesting.h"

namespace qx::identity {
const char kComponentName[] = "qxxlator";
const char kTranslatorName[] = "qxxlator";
const char kThreadName[] = "qxxlator";
}  // namespace qx::identity

namespace qxxlatormgr {
namespace {

constexpr std::int32_t kResourceNotFound = -52006;

struct OfferedTranslator {
    std::string staticText;
    std::string json1;
    bool hasDynamic;
};

// The record first, so that the record's address is the translator's.
struct StandInXlator {
    qxxlator::Xlator record;
    const OfferedTranslator* offered;
};

struct State {
    std::mutex mutex;
    std::map<std::string, OfferedTranslator> offered;
    std::int32_t nextSessionFailure = 0;
    testing::Counters counters{};
};

State& state() {
    static State instance;
    return instance;
}

char* answer(const std::string& text, qxxlator::AllocateText allocate, void* context, qxerr::Status* status) {
    auto* copy = static_cast<char*>(allocate(nullptr, text.size() + 1, context, status));
    if (copy)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

char* getStaticDesc(qxxlator::Xlator* xlator, std::int32_t, std::uint32_t, qxxlator::AllocateText allocate,
                    void* context, qxerr::Status* status) {
    return answer(reinterpret_cast<StandInXlator*>(xlator)->offered->staticText, allocate, context, status);
}

char* getDynamicDesc(qxxlator::Xlator* xlator, const char*, std::uint32_t, const char*,
                     qxxlator::AllocateText allocate, void* context, qxerr::Status* status) {
    return answer(reinterpret_cast<StandInXlator*>(xlator)->offered->json1, allocate, context, status);
}

void destroyNothing(qxxlator::Xlator*) {}

}  // namespace

namespace testing {

void addTranslator(const char* name, const char* staticText, const char* json1) {
    std::lock_guard lock(state().mutex);
    state().offered[name] = OfferedTranslator{staticText, json1 ? json1 : "", json1 != nullptr};
}

void failNextSession(std::int32_t code) {
    std::lock_guard lock(state().mutex);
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

using qxxlatormgr::state;

extern "C" {

QX_EXPORT qxxlator::ManagerSession qxxlatormgr_createSession(qxerr::Status* status) {
    std::lock_guard lock(state().mutex);
    if (state().nextSessionFailure != 0) {
        qxerr::Status::setCodeAt(*status, state().nextSessionFailure, QXERR_SITE("nextSessionFailure"));
        state().nextSessionFailure = 0;
        return nullptr;
    }
    ++state().counters.sessionsCreated;
    return &state();
}

QX_EXPORT void qxxlatormgr_destroySession(qxxlator::ManagerSession) {
    std::lock_guard lock(state().mutex);
    ++state().counters.sessionsDestroyed;
}

QX_EXPORT qxxlator::Xlator* qxxlatormgr_createXlator(qxxlator::ManagerSession, const char* name,
                                                     qxerr::Status* status, void*) {
    std::lock_guard lock(state().mutex);
    const auto found = state().offered.find(name);
    if (found == state().offered.end()) {
        qxerr::Status::setCodeWithConstant(*status, qxxlatormgr::kResourceNotFound,
                                           QXERR_SITE("qxxlatormgr::kResourceNotFound"));
        return nullptr;
    }
    ++state().counters.xlatorsCreated;
    return &(new qxxlatormgr::StandInXlator{
                 {qxxlator::kXlatorRecordSize, qxxlatormgr::destroyNothing, qxxlatormgr::getStaticDesc,
                  found->second.hasDynamic ? qxxlatormgr::getDynamicDesc : nullptr},
                 &found->second})
                ->record;
}

QX_EXPORT void qxxlatormgr_destroyXlator(qxxlator::ManagerSession, qxxlator::Xlator* xlator) {
    std::lock_guard lock(state().mutex);
    ++state().counters.xlatorsDestroyed;
    delete reinterpret_cast<qxxlatormgr::StandInXlator*>(xlator);
}

}  // extern "C"
