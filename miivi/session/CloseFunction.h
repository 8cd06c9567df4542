#pragma once

#include "platform/ivi/IviTypes.h"

namespace miivi {

using CloseFunction = ViStatus (*)(ViSession);

// The function the cross-process auto-close calls to close a session of this process; the driver API
// sets it at load and replaces it on request (a null value is stored too).
extern CloseFunction closeFunctionPointer;

template <class Pointer>
void storePointer(Pointer& slot, Pointer value) {
    slot = value;
}

}  // namespace miivi

namespace qxVelmarQXFgenPlugin {

// Calls the function in the slot with the handle and answers its status unchanged.
inline ViStatus callCloseFunction(miivi::CloseFunction const& slot, ViSession handle) {
    return slot(handle);
}

}  // namespace qxVelmarQXFgenPlugin
