/*
 * Scope guards over the engine's session lock: one locks through the adapter and reports failure
 * by throwing, the other calls the engine directly with a bounded wait and reports through a flag.
 */
#include "miivi/attributes/IviSessionLock.h"

#include <algorithm>
#include <limits>

#include "miivi/attributes/DropFailure.h"

namespace miivi {
namespace {

ViInt32 millisecondsUntil(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    // Rounding up turns 0.2 ms left into a wait of 1, not 0. A passed deadline gives 0, and
    // clamping before the cast keeps a far one from overflowing ViInt32.
    return static_cast<ViInt32>(std::clamp<decltype(left)>(left, 0, std::numeric_limits<ViInt32>::max()));
}

}  // namespace

IviSessionLock::IviSessionLock(IviWrapperInterface& wrapper, ViBoolean* callerHasLock)
    : wrapper_(wrapper), callerHasLock_(callerHasLock) {
    wrapper_.LockSession(callerHasLock_, false);
}

IviSessionLock::~IviSessionLock() {
    dropFailure([this] { wrapper_.UnlockSession(callerHasLock_, false); });
}

// Any status but VI_SUCCESS leaves held_ false, and the destructor then releases nothing.
IviSessionLockBy::IviSessionLockBy(ViSession vi, std::chrono::steady_clock::time_point deadline)
    : vi_(vi), held_(Ivi_LockSessionWithin(vi, millisecondsUntil(deadline)) == VI_SUCCESS) {}

IviSessionLockBy::~IviSessionLockBy() {
    if (held_)
        Ivi_UnlockSession(vi_, VI_NULL);
}

}  // namespace miivi
