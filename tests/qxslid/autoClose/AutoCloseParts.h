#pragma once

#include "qxslid/autoClose/AutoCloseManager.h"
#include "qxslid/utilities/MutexCrossProcess.h"

namespace qxslidtest {

// What a process of the driver keeps for the auto-close of its sessions, over the shared state that the
// process points at before it makes these.
struct AutoCloseParts {
    qxerr::Status status;
    qxslid::CrossProcessAutoCloseSharedObjectsFactory objects{qxslid::kSessionInformationBaseName, 4};
    qxslid::CrossProcessAutoCloseThreadFactory watchers{qxslid::kSessionInformationBaseName, objects};
    qxslid::CrossProcessAutoCloseThreadSignallerFactory signallers{objects};
    qxslid::MutexCrossProcess mutex{"qxVelmarQXFgenPluginSessionInformationAutoCloseManagerMutex", status};
    qxslid::AutoCloseManager manager{qxslid::kSessionInformationBaseName, mutex, watchers, signallers};
};

}  // namespace qxslidtest
