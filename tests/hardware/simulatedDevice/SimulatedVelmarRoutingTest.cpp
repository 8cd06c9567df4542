/*
 * Checks the routing side of the simulated board through a directly opened device file.
 * Registrations and method calls are made on the file and then looked up in the board's routing
 * object, which outlives the file and so can show what closing it removes.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "foundation/qxapal/NotificationMessage.h"
#include "foundation/qxapal/PlatformError.h"
#include "foundation/qxapal/tDeviceInterfaceProxy.h"
#include "hardware/driverProxy/KernelBlocks.h"
#include "hardware/driverProxy/KernelCommands.h"
#include "hardware/simulatedDevice/SimulatedVelmarRouting.h"
#include "tests/hardware/simulatedDevice/SimulatedDeviceFixture.h"

namespace qxVelmarQXFgenPlugin::testing {
namespace {

TEST_F(SimulatedDeviceFixture, RoutingRegistrationsEndWithTheirFile) {
    tStatus status;
    nQXAPAL000::tDeviceInterfaceProxy file;
    file.open(kBoardPath, status);
    nQXAPAL000::tNotificationRegistration registration{5, 77, 0x80000000};
    // The request takes its argument as an integer, so the address of the registration is passed;
    // 0 means it was accepted.
    ASSERT_EQ(file.requestWithArgument(nQXAPAL000::kRegisterNotificationRequest,
                                       reinterpret_cast<std::uintptr_t>(&registration)),
              0);
    ASSERT_EQ(board->routing().registrations().size(), 1u);
    EXPECT_EQ(board->routing().registrations()[0].portId, 77u);

    // Withdrawing names the event mask; another mask leaves the registration.
    file.requestWithArgument(nQXAPAL000::kAcknowledgeNotificationRequest, 1);
    EXPECT_EQ(board->routing().registrations().size(), 1u);
    // Closing the file drops the registration that the request with the other mask had left in
    // place.
    file.close();
    EXPECT_TRUE(board->routing().registrations().empty());
}

TEST_F(SimulatedDeviceFixture, RoutingRequestsOfNoMethodOrOfTheWrongSizeFail) {
    tStatus status;
    nQXAPAL000::tDeviceInterfaceProxy file;
    file.open(kBoardPath, status);
    kernelBlocks::ValueIn input;
    kernelBlocks::KernelStatusOut output;
    file.ioctl(kernelCommands::routing(0x09), &input, sizeof input, &output, sizeof output, status);
    EXPECT_EQ(status.code, nQXAPAL000::platformCodeForErrno(ENOTTY));
    tStatus wrongSize;
    // Method 0x02 gets an input one byte short and fails with EINVAL, while the unknown 0x09 above
    // fails with ENOTTY. Neither appears in the routing call log.
    file.ioctl(kernelCommands::routing(0x02), &input, sizeof input - 1, &output, sizeof output, wrongSize);
    EXPECT_EQ(wrongSize.code, nQXAPAL000::platformCodeForErrno(EINVAL));
    EXPECT_TRUE(board->routing().callMethods().empty());
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::testing
