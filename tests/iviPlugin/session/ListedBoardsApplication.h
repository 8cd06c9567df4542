#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "foundation/files/LockWait.h"
#include "foundation/qxhtl/OpenSessionsAtExit.h"
#include "foundation/qxsysq/testing/InstallDirectoriesTesting.h"
#include "iviPlugin/session/ViSessionManager.h"
#include "miivi/errors/ErrorAccessor.h"
#include "platform/qxrelocations/testing/RelocationsTesting.h"
#include "tests/iviPlugin/session/ConfiguredSimulatedBoard.h"
#include "tests/support/RaisedException.h"

// What the programs that play an application of the driver in a process of their own share: boards
// PXI1Slot2 to PXI1Slot6 that the system configuration holds as simulated, the session table in the
// folder the test gives, closers at exit that wait 300 ms and locks that other processes share that wait 1 s
// unless the caller gives another wait.
namespace qxtest {

inline void setUpListedBoardsApplication(const char* sharedStateFolder,
                                         std::chrono::milliseconds lockWait = std::chrono::seconds(1)) {
    qxrelocations::testing::relocate("sharedstatedir", sharedStateFolder);
    qxsysq::testing::rebuildRelocationTable();
    qxhtl::testing::setExitWaitLimit(std::chrono::milliseconds(300));
    qxfiles::testing::setLockWait(lockWait);
    qxsysapi::testing::setBoards({configuredSimulatedBoard(2), configuredSimulatedBoard(3),
                                  configuredSimulatedBoard(4), configuredSimulatedBoard(5),
                                  configuredSimulatedBoard(6)});
}

// Opens a session on the board with the option string; the code of a refusal, 0 with the handle in vi.
inline std::int32_t openListedBoard(const std::string& board, const char* options, ViSession& vi) {
    qxVelmarQXFgenPlugin::OpenContext context;
    context.errorAccessor = &miivi::errorAccessor();
    return raisedCode([&] {
        qxVelmarQXFgenPlugin::ViSessionManager::initWithOptionString(board.c_str(), options, context, &vi);
    });
}

inline std::int32_t closeListedBoard(ViSession vi) {
    qxerr::Status status;
    qxVelmarQXFgenPlugin::ViSessionManager::close(vi, status);
    return status.code;
}

}  // namespace qxtest
