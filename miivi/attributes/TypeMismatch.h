#pragma once

#include "foundation/qxerr/Exception.h"
#include "miivi/iviwrapper/IviWrapperInterface.h"

// The engine refuses a typed call on an attribute of another type by its code alone; an application that
// called SetAttributeViInt32 on a ViReal64 attribute learns from the elaboration which function to call.
namespace miivi {

// Raises the refusal again with the attribute and the type of its values in the elaboration; the refusal
// itself when the engine cannot say the type.
[[noreturn]] void throwNamingAttributeType(IviWrapperInterface& wrapper, ViAttr id,
                                           const qxerr::Exception& refusal);

}  // namespace miivi
