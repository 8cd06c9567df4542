/*
 * Keeps what a test arranges for the simulated service and what the service side reports back, in
 * one process-wide object. Tests put in boards, faults and replies, the interface operations look
 * them up by interface and slot, and the calls they record can be read back as a copy. Handler
 * references are dropped only after the mutex is free, because releasing one can run foreign code
 * that enters this state again. The count of live objects stands apart as an atomic and is
 * untouched by reset.
 */
#include "platform/qxsysapi/ServiceState.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <iterator>

#include "platform/qxsysapi/BStr.h"

namespace qxsysapi::detail {
namespace {

std::atomic<int> liveObjects{0};

}  // namespace

void objectCreated() {
    ++liveObjects;
}
void objectDestroyed() {
    --liveObjects;
}
int liveObjectCount() {
    return liveObjects.load();
}

// Its mutex is held only for a short step and never across a call out: the fork waits for it, so that a
// child made by fork finds the state whole and free.
ServiceState& ServiceState::instance() {
    // The outer static runs the initializer once, so the fork hooks are registered once.
    // pthread_atfork takes plain function pointers, so its lambdas cannot capture; they reach the
    // object because `made` is static too.
    static ServiceState& state = []() -> ServiceState& {
        static ServiceState* const made = new ServiceState;
        ::pthread_atfork([] { made->mutex_.lock(); }, [] { made->mutex_.unlock(); },
                         [] { made->mutex_.unlock(); });
        return *made;
    }();
    return state;
}

void ServiceState::reset() {
    // Declared outside the locked block so that the handlers swapped into it are released after
    // the unlock.
    std::vector<Registration> released;
    {
        std::lock_guard lock(mutex_);
        boards_.clear();
        faults_.clear();
        replies_.clear();
        calls_.clear();
        released.swap(handlers_);
    }
}

void ServiceState::setBoards(std::vector<testing::FixtureBoard> boards) {
    std::lock_guard lock(mutex_);
    boards_ = std::move(boards);
}

std::vector<testing::FixtureBoard> ServiceState::boards() const {
    std::lock_guard lock(mutex_);
    return boards_;
}

void ServiceState::injectFailure(testing::Interface where, unsigned slot, Fault fault, int times) {
    std::lock_guard lock(mutex_);
    // Zero disarms the slot, a positive number limits the uses and a negative one never runs out.
    // Arming again replaces both the fault and its remaining count.
    if (times == 0)
        faults_.erase({where, slot});
    else
        faults_[{where, slot}] = ArmedFault{std::move(fault), times};
}

std::optional<ServiceState::Fault> ServiceState::takeFault(testing::Interface where, unsigned slot) {
    std::lock_guard lock(mutex_);
    const auto found = faults_.find({where, slot});
    if (found == faults_.end())
        return std::nullopt;
    // Copied first, since the erase below destroys the entry. Armed with 2, the first call leaves
    // 1, the second reaches 0 and erases, and the third finds nothing.
    Fault fault = found->second.fault;
    if (found->second.remaining > 0 && --found->second.remaining == 0)
        faults_.erase(found);
    return fault;
}

void ServiceState::scriptReply(testing::Interface where, unsigned slot, testing::Reply reply) {
    std::lock_guard lock(mutex_);
    replies_[{where, slot}] = std::move(reply);
}

std::optional<testing::Reply> ServiceState::reply(testing::Interface where, unsigned slot) const {
    std::lock_guard lock(mutex_);
    const auto found = replies_.find({where, slot});
    if (found == replies_.end())
        return std::nullopt;
    // Unlike a fault, a reply is not used up: it answers until it is replaced or reset.
    return found->second;
}

void ServiceState::record(testing::CallRecord call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

std::vector<testing::CallRecord> ServiceState::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void ServiceState::setHandler(IUnknown* source, const std::wstring& target,
                              IzySysNotificationHandler* handler) {
    Ref<IzySysNotificationHandler> added = Ref<IzySysNotificationHandler>::share(handler);
    // Must stay declared before the lock: locals are destroyed in reverse order, so the mutex is
    // freed before the old handler is released.
    std::vector<Registration> released;
    std::lock_guard lock(mutex_);
    released = takeHandlers([&](const Registration& r) { return r.source == source && r.target == target; });
    if (added)
        handlers_.push_back(Registration{source, target, std::move(added)});
}

void ServiceState::removeHandlers(IUnknown* source) {
    std::vector<Registration> released;
    std::lock_guard lock(mutex_);
    released = takeHandlers([&](const Registration& r) { return r.source == source; });
}

template <class Predicate>
std::vector<ServiceState::Registration> ServiceState::takeHandlers(Predicate matches) {
    // Moves the matches to the back and keeps the order of the rest: for sources A, B, A and a
    // match on A, B stays in front and both A entries are taken.
    const auto taken = std::stable_partition(handlers_.begin(), handlers_.end(),
                                             [&](const Registration& r) { return !matches(r); });
    std::vector<Registration> result(std::make_move_iterator(taken),
                                     std::make_move_iterator(handlers_.end()));
    handlers_.erase(taken, handlers_.end());
    return result;
}

std::vector<ServiceState::Registration> ServiceState::handlers() const {
    std::lock_guard lock(mutex_);
    return handlers_;
}

// Callers test whether the optional holds a value, not the HRESULT in it, so an injected S_OK also
// ends the operation early. A fault without text leaves `errorText` unwritten.
std::optional<HRESULT> injectedFault(testing::Interface where, unsigned slot, zySysBStr* errorText) {
    const auto fault = ServiceState::instance().takeFault(where, slot);
    if (!fault)
        return std::nullopt;
    if (!fault->errorText.empty())
        writeBStr(errorText, fault->errorText);
    return fault->result;
}

}  // namespace qxsysapi::detail
