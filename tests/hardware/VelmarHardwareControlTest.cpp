#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "foundation/constants/TerminalNames.h"
#include "hardware/VelmarHardware.h"
#include "platform/qxrocoapi/testing/QxRocoApiTesting.h"
#include "rocout/RoCoSession.h"
#include "tests/hardware/BoardFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using testing::raisedBy;
namespace routingLibrary = qxrocoapi::testing;

class VelmarHardwareControlTest : public testing::BoardFixture {
protected:
    VelmarHardwareControlTest() : BoardFixture(withPassword()) {}

    static SimulatedBoardConfiguration withPassword() {
        SimulatedBoardConfiguration configuration;
        configuration.calibrationPassword = "secret";
        return configuration;
    }
};

TEST_F(VelmarHardwareControlTest, AHeldWaveformWriteReservationIsAskedForOnceWithoutTimeToWait) {
    const auto board = makeBoard();
    VelmarDriverProxy otherProcess(kBoardPath);
    nQXAPALS100::tStatus status;
    ASSERT_TRUE(otherProcess.tryReserveWaveformWrite(status));
    device->clearCalls();

    const testing::Raised raised = raisedBy([&] { board->acquireWaveformWriteReservation(0); });
    EXPECT_EQ(raised.code, qxtest::kErrorOperationTimedOut);
    EXPECT_THAT(raised.detail, HasSubstr("Failed to reserve wgen write in due time."));
    EXPECT_THAT(takeMethods(), ElementsAre(0x57));

    otherProcess.driverMethod58(status);
    device->clearCalls();
    board->acquireWaveformWriteReservation(0);
    board->releaseWaveformWriteReservation();
    EXPECT_THAT(takeMethods(), ElementsAre(0x57, 0x58));
}

TEST_F(VelmarHardwareControlTest, AFailingReservationAttemptEndsTheWaitWithItsError) {
    const auto board = makeBoard();
    device->failWithErrno(0x57, EIO);
    const testing::Raised raised = raisedBy([&] { board->acquireWaveformWriteReservation(60000); });
    EXPECT_LT(raised.code, 0);
    EXPECT_NE(raised.code, qxtest::kErrorOperationTimedOut);
    EXPECT_THAT(takeMethods(), ElementsAre(0x57));
}

// An instance operation with one failing driver method, and the methods the board then sees.
struct InstanceCase {
    const char* name;
    std::function<void(VelmarHardware&)> operation;
    int failing;
    std::vector<int> expected;
};

TEST_F(VelmarHardwareControlTest, AFailedStartUndoesItsPreparationAndEveryStopEndsWithTheUndo) {
    const InstanceCase cases[] = {
        {"start", [](VelmarHardware& b) { b.startGenerationInstance(1); }, 0x34, {0x32, 0x34, 0x33}},
        {"startUnprepared", [](VelmarHardware& b) { b.startGenerationInstance(1); }, 0x32, {0x32}},
        {"stop", [](VelmarHardware& b) { b.stopGenerationInstance(1); }, 0x35, {0x35, 0x33}},
        {"start28", [](VelmarHardware& b) { b.startWithMethod28(1); }, 0x28, {0x32, 0x28, 0x33}},
        {"stop29", [](VelmarHardware& b) { b.stopWithMethod29(1); }, 0x29, {0x29, 0x33}},
        {"stopSucceeding", [](VelmarHardware& b) { b.stopGenerationInstance(1); }, 0, {0x35, 0x33}},
        {"startSucceeding", [](VelmarHardware& b) { b.startGenerationInstance(1); }, 0, {0x32, 0x34}},
    };
    const auto board = makeBoard();
    for (const InstanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.failing != 0)
            device->failWithKernelStatus(static_cast<std::uint8_t>(c.failing), -50400 - c.failing);
        const testing::Raised raised = raisedBy([&] { c.operation(*board); });
        EXPECT_EQ(raised.code, c.failing != 0 ? -50400 - c.failing : 0);
        EXPECT_THAT(takeMethods(), ElementsAreArray(c.expected));
        device->clearFaults();
    }
}

TEST_F(VelmarHardwareControlTest, ADeviceResetReloadsTheImageUnderTheReservation) {
    makeBoard()->resetDevice();
    EXPECT_THAT(takeMethods(), ElementsAre(0x55, 0x04, 0x56));
}

TEST_F(VelmarHardwareControlTest, AFailedDeviceResetStillCompletesTheRoutingResetAndGivesTheReservationBack) {
    routingLibrary::ScopedRoutingLibrary routingStandIn{kTerminalNames};
    const auto board = makeBoard(
        0, std::make_shared<RoCoResources>("Dev1", std::make_unique<rocout::RoCoSession>(), channels));
    routingLibrary::clearCallLog();
    device->failWithErrno(0x04, EIO);
    EXPECT_LT(raisedBy([&] { board->resetDevice(); }).code, 0);
    EXPECT_THAT(takeMethods(), ElementsAre(0x55, 0x04, 0x56));
    EXPECT_EQ(routingLibrary::callCount("initiateDeviceReset"), 1);
    EXPECT_EQ(routingLibrary::callCount("completeDeviceReset"), 1);
    EXPECT_EQ(device->inspect([](const SimulatedBoardState& s) { return s.fpgaDownloadHolder; }), nullptr);
}

TEST_F(VelmarHardwareControlTest, AnExternalCalibrationBoardFlushesBothBlobs) {
    const auto board = makeBoard(allowSelfCalibrationWrite | allowExternalCalibrationWrite);
    board->flushCalibrationData("secret");
    EXPECT_THAT(takeMethods(), ElementsAre(0x01, 0x0C, 0x10));
    std::string self;
    std::string external;
    store->serializeSelfCalDataToBlob(self);
    store->serializeExternalCalDataToBlob(external);
    const auto areaSize = [&](NonvolatileArea area) {
        return device->inspect([&](const SimulatedBoardState& s) { return s.area(area).bytes.size(); });
    };
    EXPECT_EQ(areaSize(NonvolatileArea::kSelfCalibration), self.size());
    EXPECT_EQ(areaSize(NonvolatileArea::kExternalCalibration), external.size());

    EXPECT_LT(raisedBy([&] { board->flushCalibrationData("wrong"); }).code, 0);
}

TEST_F(VelmarHardwareControlTest, TheDefaultCalibrationMapReplacesTheConstantsOfTheSameStore) {
    store->selfCalData.dcCalInfo.gainDacValue = 7;
    store->selfCalData.dcCalInfo.residualGains.clear();
    const auto board = makeBoard();
    board->setDefaultCalibrationMap();
    EXPECT_EQ(&board->getCalibrationStore(), store.get());
    EXPECT_NE(store->selfCalData.dcCalInfo.gainDacValue, 7);
    EXPECT_EQ(store->selfCalData.dcCalInfo.residualGains.size(), 2u);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
