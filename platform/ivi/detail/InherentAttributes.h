#pragma once

#include "platform/ivi/IviTypes.h"
#include "platform/ivi/detail/Value.h"

namespace iviengine {

struct Session;

// Registers the engine's inherent attributes (1050xxx) with their defaults on a new session.
void addInherentAttributes(Session& session);

// Handle 0 has no session, only the calling thread's error information, which its three error attributes
// read (without clearing it). Any other attribute: IVI_ERROR_INVALID_SESSION_HANDLE.
ViStatus readThreadErrorAttribute(ViAttr id, ViInt32 type, Value& value);

}  // namespace iviengine
