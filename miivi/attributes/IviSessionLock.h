#pragma once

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

}  // namespace miivi
