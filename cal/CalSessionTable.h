#pragma once

#include <cstdint>

#include "cal/VelmarCalSession.h"
#include "frameworks/atat/session/ErrorHandler.h"
#include "frameworks/atat/session/SessionManager.h"

namespace qxVelmarQXFgenPlugin {

using CalSessionManager = atat::SessionManager<unsigned long, VelmarCalSession>;

// The process's calibration sessions, built when the library is loaded and never destroyed: a call still
// running while the process exits finds the table whole. Sessions an application leaves open are closed at
// exit through the same close as any other.
extern CalSessionManager& calSessionManager;

// The error of a calibration call on a handle that is not listed: 0xBFFA1190, naming the handle.
struct VelmarCalAtatSessionError {
    [[noreturn]] static void raiseInvalidSession(std::uint64_t handle);
};

using CalErrorHandler = atat::ErrorHandler<CalSessionManager, VelmarCalAtatSessionError>;

// The same error for a session that a child made by fork inherited: it is its parent's, board and all.
void refuseInheritedSession(const VelmarCalSession& session, std::uint64_t handle);

}  // namespace qxVelmarQXFgenPlugin
