#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace qxVelmarQXFgenPlugin {

// A clean-up that runs when the last shared pointer to it is released, unless it was dismissed: it undoes
// a half-done operation when the operation fails part way.
class ScopeExitCleanupOperationInterface {
public:
    virtual ~ScopeExitCleanupOperationInterface() = default;
    // The guarded operation succeeded: nothing is to be undone.
    virtual void dismiss() = 0;
};

// Holds the bound call. The call's own std::exception is dropped (the failure of the guarded operation is
// the one reported); any other exception ends the process.
template <typename Call>
class ScopeExitCleanupOperation final : public ScopeExitCleanupOperationInterface {
public:
    explicit ScopeExitCleanupOperation(Call call) : call_(std::move(call)) {}
    ScopeExitCleanupOperation(const ScopeExitCleanupOperation&) = delete;
    ScopeExitCleanupOperation& operator=(const ScopeExitCleanupOperation&) = delete;
    ~ScopeExitCleanupOperation() override {
        if (!dismissed_)
            runDroppingErrors(call_);
    }

    void dismiss() override { dismissed_ = true; }

    static void runDroppingErrors(Call& call) noexcept {
        try {
            call();
        } catch (const std::exception&) {
        }
    }

private:
    bool dismissed_ = false;
    Call call_;
};

// The guard of `call`, its memory from `allocator`. When the guard cannot be allocated the call has run
// before the allocation failure propagates, so the clean-up is never lost.
template <typename Allocator, typename Call>
std::shared_ptr<ScopeExitCleanupOperationInterface> allocateScopeExitCleanupOperation(
    const Allocator& allocator, Call call) {
    try {
        return std::allocate_shared<ScopeExitCleanupOperation<Call>>(allocator, call);
    } catch (...) {
        ScopeExitCleanupOperation<Call>::runDroppingErrors(call);
        throw;
    }
}

// The guard of `function` with the bound arguments (an object first for a member function; wrap an
// argument in std::ref to bind it by reference).
template <typename Function, typename... Bound>
std::shared_ptr<ScopeExitCleanupOperationInterface> makeScopeExitCleanupOperation(Function function,
                                                                                  Bound... bound) {
    return allocateScopeExitCleanupOperation(std::allocator<char>(),
                                             std::bind_front(std::move(function), std::move(bound)...));
}

}  // namespace qxVelmarQXFgenPlugin
