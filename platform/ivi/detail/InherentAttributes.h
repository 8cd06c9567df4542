#pragma once

namespace iviengine {

struct Session;

// Registers the engine's inherent attributes (1050xxx) with their defaults on a new session.
void addInherentAttributes(Session& session);

}  // namespace iviengine
