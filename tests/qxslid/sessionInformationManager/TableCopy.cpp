// The session-table code as a shared library of its own, which a test loads twice from two paths: two
// copies of the driver in one process, each with its own statics.
#include <cstdint>

#include "foundation/qxsysq/testing/InstallDirectoriesTesting.h"
#include "qxslid/sessionInformationManager/SessionInformationResources.h"
#include "tests/qxslid/TableDevice.h"

namespace {

using namespace qxslid;

std::int32_t closeNothing(std::uint32_t, CloseClaimInterface*) {
    return 0;
}

DeviceIdentifier device(std::uint32_t number) {
    return qxslidtest::tableDevice(number);
}

}  // namespace

// Records a session of this process on the device, as an open does; the open's code.
extern "C" __attribute__((visibility("default"))) std::int32_t tableCopyOpen(std::uint32_t handle,
                                                                             std::uint32_t deviceNumber) {
    qxsysq::testing::rebuildRelocationTable();
    qxerr::Status status;
    SessionInformationManager* manager = getSessionInformationManager(sessionInformationResources(), status);
    if (!manager)
        return status.code;
    LockGuard guard(*manager, status);
    manager->setCloseFunction(guard, closeNothing, status);
    SessionDescription description;
    description.device = device(deviceNumber);
    description.identity.sessionHandle = handle;
    description.sessionKind = kSessionOnChannels;
    description.channels = 1;
    description.deviceChannelCount = 4;
    manager->addSessionForCurrentProcess(guard, description, "PXI1Slot2", nullptr, status);
    return status.code;
}
