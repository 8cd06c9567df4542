#pragma once

#include <chrono>

#include "miivi/iviwrapper/IviWrapperInterface.h"

namespace miivi {

// Holds the engine's lock of the adapter's session for a scope. A failed lock throws and holds nothing;
// a failed unlock is dropped. The engine's lock is re-entrant for its holder, so engine callbacks on the
// same thread may take it again.
class IviSessionLock {
public:
    explicit IviSessionLock(IviWrapperInterface& wrapper, ViBoolean* callerHasLock = VI_NULL);
    ~IviSessionLock();
    IviSessionLock(const IviSessionLock&) = delete;
    IviSessionLock& operator=(const IviSessionLock&) = delete;

private:
    IviWrapperInterface& wrapper_;
    ViBoolean* callerHasLock_;
};

// The same for a caller that must not wait past a deadline (a close at exit) for a thread that holds the
// lock: held() tells whether the lock was had by then. A release on a session disposed meanwhile is
// dropped.
class IviSessionLockBy {
public:
    IviSessionLockBy(ViSession vi, std::chrono::steady_clock::time_point deadline);
    ~IviSessionLockBy();
    IviSessionLockBy(const IviSessionLockBy&) = delete;
    IviSessionLockBy& operator=(const IviSessionLockBy&) = delete;

    bool held() const { return held_; }

private:
    ViSession vi_;
    bool held_;
};

}  // namespace miivi
