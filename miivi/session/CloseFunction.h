#pragma once

#include <atomic>

#include "platform/ivi/IviTypes.h"

namespace miivi {

using CloseFunction = ViStatus (*)(ViSession);

// The function the cross-process auto-close calls to close a session of this process; the driver API
// sets it at load and replaces it on request (a null value is stored too). Atomic, since an auto-close
// watcher thread reads it while an application thread may replace it.
extern std::atomic<CloseFunction> closeFunctionPointer;

inline void storePointer(std::atomic<CloseFunction>& slot, CloseFunction value) {
    slot.store(value);
}

}  // namespace miivi
