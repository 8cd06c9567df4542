#pragma once

#include <memory>

#include "platform/ivi/IviTypes.h"

namespace qxVelmarQXFgenPlugin {

class Session;

// The plug-in sessions in the process-wide session registry, by IVI handle. Any thread: lookups run
// together, an insertion or removal alone. A returned reference keeps its session alive after another
// thread removed it.

// Throws 0xBFFA1190 for a handle without a plug-in session.
std::shared_ptr<Session> getSession(ViSession handle);
// The session, now out of the registry; 0xBFFA1190 as getSession.
std::shared_ptr<Session> takeSession(ViSession handle);
// Enters the session under the handle; an entry already there keeps its session.
void registerSession(ViSession handle, const std::shared_ptr<Session>& session);

}  // namespace qxVelmarQXFgenPlugin
