#include "miivi/attributes/IviSessionLock.h"

#include "miivi/attributes/DropFailure.h"

namespace miivi {

IviSessionLock::IviSessionLock(IviWrapperInterface& wrapper, ViBoolean* callerHasLock)
    : wrapper_(wrapper), callerHasLock_(callerHasLock) {
    wrapper_.LockSession(callerHasLock_, false);
}

IviSessionLock::~IviSessionLock() {
    dropFailure([this] { wrapper_.UnlockSession(callerHasLock_, false); });
}

}  // namespace miivi
