#pragma once

#include "foundation/qxerr/Status.h"
#include "hardware/components/sync/ajel/AJELTypes.h"

// The function tables through which the synchronisation library calls the objects a session registered.
// Each entry takes the object as context and the caller's status last. With a null status, or one that
// already holds an error, an entry calls nothing and answers 0 (0.0); a null context is reported as -52005
// and answered 0; otherwise the object's operation of the same position runs with the arguments unchanged.
// Getter entries answer the value the operation stored into a local initialised to 0.
namespace ajelch {

const AJELLockstepAttributeControllerFunctions& lockstepAttributeControllerFunctions();
const AJELLockstepControllerFunctions& lockstepControllerFunctions();
const AJELLockstepDriverClientFunctions& lockstepDriverClientFunctions();
const AJELLockstepAdjustmentFunctions& lockstepAdjustmentFunctions();
// Over ExtensionCallback1, ExtensionCallback2 and MultiControllerCallback objects.
const AJELExtensionCallback1Functions& extensionCallback1Functions();
const AJELExtensionCallback2Functions& extensionCallback2Functions();
const AJELMultiControllerFunctions& multiControllerFunctions();

void reportNullCallbackContext(qxerr::Status& status);

}  // namespace ajelch
