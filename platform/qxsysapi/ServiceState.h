#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/qxsysapi/ComObject.h"
#include "platform/qxsysapi/testing/QxSysApiTesting.h"

namespace qxsysapi::detail {

// The process-wide state behind every framework: fixture boards, injected faults, scripted replies, the
// call log and the registered notification handlers. One mutex guards it; nothing calls out while
// holding it.
class ServiceState {
public:
    struct Fault {
        HRESULT result;
        std::wstring errorText;
    };
    struct Registration {
        IUnknown* source;  // the framework; not counted, it removes its registrations when destroyed
        std::wstring target;
        Ref<IzySysNotificationHandler> handler;
    };

    // Made at first use and never destroyed: a thread still inside a call outlives exit().
    static ServiceState& instance();

    void reset();
    void setBoards(std::vector<testing::FixtureBoard> boards);
    std::vector<testing::FixtureBoard> boards() const;

    void injectFailure(testing::Interface where, unsigned slot, Fault fault, int times);
    // Consumes one use of the fault of the slot, if any.
    std::optional<Fault> takeFault(testing::Interface where, unsigned slot);
    void scriptReply(testing::Interface where, unsigned slot, testing::Reply reply);
    std::optional<testing::Reply> reply(testing::Interface where, unsigned slot) const;

    void record(testing::CallRecord call);
    std::vector<testing::CallRecord> calls() const;

    // A handler replaces the one the source registered for the same target; null removes it.
    void setHandler(IUnknown* source, const std::wstring& target, IzySysNotificationHandler* handler);
    void removeHandlers(IUnknown* source);
    std::vector<Registration> handlers() const;

private:
    using Key = std::pair<testing::Interface, unsigned>;
    // Removes the matching registrations (called with the mutex held); the caller releases them unlocked.
    template <class Predicate>
    std::vector<Registration> takeHandlers(Predicate matches);
    struct ArmedFault {
        Fault fault;
        int remaining;  // negative: every call
    };

    mutable std::mutex mutex_;
    std::vector<testing::FixtureBoard> boards_;
    std::map<Key, ArmedFault> faults_;
    std::map<Key, testing::Reply> replies_;
    std::vector<testing::CallRecord> calls_;
    std::vector<Registration> handlers_;
};

// The injected fault of a slot, with its error text written to `errorText` when given.
std::optional<HRESULT> injectedFault(testing::Interface where, unsigned slot, zySysBStr* errorText = nullptr);

}  // namespace qxsysapi::detail
