#pragma once

#include <exception>
#include <functional>
#include <utility>

namespace qxwgen {

// Undoes a half-done operation when its scope ends, unless dismissed; a standard exception raised by
// the clean-up is dropped, since the failure that left the scope is the one to report.
class ScopeExitCleanupOperation {
public:
    explicit ScopeExitCleanupOperation(std::function<void()> cleanup) : cleanup_(std::move(cleanup)) {}
    ScopeExitCleanupOperation(const ScopeExitCleanupOperation&) = delete;
    ScopeExitCleanupOperation& operator=(const ScopeExitCleanupOperation&) = delete;
    ~ScopeExitCleanupOperation() {
        if (dismissed_ || !cleanup_)
            return;
        try {
            cleanup_();
        } catch (const std::exception&) {
        }
    }

    void dismiss() { dismissed_ = true; }

private:
    std::function<void()> cleanup_;
    bool dismissed_ = false;
};

}  // namespace qxwgen
