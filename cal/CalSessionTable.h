#pragma once

#include "cal/VelmarCalSession.h"
#include "frameworks/atat/session/ErrorHandler.h"
#include "frameworks/atat/session/SessionManager.h"

namespace qxVelmarQXFgenPlugin {

using CalSessionManager = atat::SessionManager<unsigned long, VelmarCalSession>;

// The process's calibration sessions, built when the library is loaded.
extern CalSessionManager calSessionManager;

// The error of a calibration call on a handle that is not listed: 0xBFFA1190, no usage entry.
struct VelmarCalAtatSessionError {
    [[noreturn]] static void raiseInvalidSession();
};

using CalErrorHandler = atat::ErrorHandler<CalSessionManager, VelmarCalAtatSessionError>;

}  // namespace qxVelmarQXFgenPlugin
