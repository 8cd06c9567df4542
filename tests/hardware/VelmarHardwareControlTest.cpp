/*
 * Checks which kernel driver methods a board calls, and in what order, when it reserves waveform
 * writes, starts and stops instances, resets the device and stores calibration data. The tests
 * inject faults into the simulated device, run a board operation and compare the logged method
 * numbers with an exact list, so an extra or missing call fails too. takeMethods clears the log as
 * it reads it, so a step sees just its own calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "foundation/constants/TerminalNames.h"
#include "hardware/VelmarHardware.h"
#include "hardware/driverProxy/KernelMethodList.h"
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
    // withPassword is static because it runs before the base class is constructed.
    VelmarHardwareControlTest() : BoardFixture(withPassword()) {}

    static SimulatedBoardConfiguration withPassword() {
        SimulatedBoardConfiguration configuration;
        configuration.calibrationPassword = "secret";
        return configuration;
    }
};

TEST_F(VelmarHardwareControlTest, AHeldWaveformWriteReservationIsAskedForOnceWithoutTimeToWait) {
    const auto board = makeBoard();
    // A second proxy on the same board path plays the other process that holds the reservation.
    VelmarDriverProxy otherProcess(kBoardPath);
    nQXAPALS100::tStatus status;
    ASSERT_TRUE(otherProcess.tryReserveWaveformWrite(status));
    // The other proxy's attempt reached the same device, so it is dropped from the log.
    device->clearCalls();

    // With a timeout of 0 there is one attempt and no retry, and its refusal is reported as a
    // timeout.
    const testing::Raised raised = raisedBy([&] { board->acquireWaveformWriteReservation(0); });
    EXPECT_EQ(raised.code, qxtest::kErrorOperationTimedOut);
    EXPECT_THAT(raised.detail, HasSubstr("Failed to reserve wgen write in due time."));
    EXPECT_THAT(takeMethods(), ElementsAre(kernelMethods::tryReserveWaveformWrite));

    otherProcess.releaseWaveformWrite(status);
    device->clearCalls();
    board->acquireWaveformWriteReservation(0);
    board->releaseWaveformWriteReservation();
    EXPECT_THAT(takeMethods(),
                ElementsAre(kernelMethods::tryReserveWaveformWrite, kernelMethods::releaseWaveformWrite));
}

TEST_F(VelmarHardwareControlTest, AFailingReservationAttemptEndsTheWaitWithItsError) {
    const auto board = makeBoard();
    device->failWithErrno(kernelMethods::tryReserveWaveformWrite, EIO);
    // The long timeout shows that a driver error is not retried like a held reservation: one call
    // is logged and the error is not the timeout code.
    const testing::Raised raised = raisedBy([&] { board->acquireWaveformWriteReservation(60000); });
    EXPECT_LT(raised.code, 0);
    EXPECT_NE(raised.code, qxtest::kErrorOperationTimedOut);
    EXPECT_THAT(takeMethods(), ElementsAre(kernelMethods::tryReserveWaveformWrite));
}

// An instance operation with one failing driver method, and the methods the board then sees.
struct InstanceCase {
    const char* name;
    std::function<void(VelmarHardware&)> operation;
    // The method number that is made to fail; 0 means that none does.
    int failing;
    std::vector<int> expected;
};

TEST_F(VelmarHardwareControlTest, AFailedStartUndoesItsPreparationAndEveryStopEndsWithTheUndo) {
    // A start whose own call fails is followed by the unprepare, while a failed prepare has
    // nothing to undo and ends the sequence. A stop unprepares whether or not its driver call
    // succeeded. A successful start stays prepared.
    const InstanceCase cases[] = {
        {"start",
         [](VelmarHardware& b) { b.startGenerationInstance(1); },
         kernelMethods::startGenerationInstance,
         {kernelMethods::prepareGenerationInstance, kernelMethods::startGenerationInstance,
          kernelMethods::unprepareGenerationInstance}},
        {"startUnprepared",
         [](VelmarHardware& b) { b.startGenerationInstance(1); },
         kernelMethods::prepareGenerationInstance,
         {kernelMethods::prepareGenerationInstance}},
        {"stop",
         [](VelmarHardware& b) { b.stopGenerationInstance(1); },
         kernelMethods::stopGenerationInstance,
         {kernelMethods::stopGenerationInstance, kernelMethods::unprepareGenerationInstance}},
        {"start28",
         [](VelmarHardware& b) { b.startWithMethod28(1); },
         kernelMethods::startNco,
         {kernelMethods::prepareGenerationInstance, kernelMethods::startNco,
          kernelMethods::unprepareGenerationInstance}},
        {"stop29",
         [](VelmarHardware& b) { b.stopWithMethod29(1); },
         kernelMethods::stopNco,
         {kernelMethods::stopNco, kernelMethods::unprepareGenerationInstance}},
        {"stopSucceeding",
         [](VelmarHardware& b) { b.stopGenerationInstance(1); },
         0,
         {kernelMethods::stopGenerationInstance, kernelMethods::unprepareGenerationInstance}},
        {"startSucceeding",
         [](VelmarHardware& b) { b.startGenerationInstance(1); },
         0,
         {kernelMethods::prepareGenerationInstance, kernelMethods::startGenerationInstance}},
    };
    const auto board = makeBoard();
    for (const InstanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The status is -50400 - n for method n, so the raised code shows which call failed and
        // that the undo did not replace its error.
        if (c.failing != 0)
            device->failWithKernelStatus(static_cast<std::uint8_t>(c.failing), -50400 - c.failing);
        const testing::Raised raised = raisedBy([&] { c.operation(*board); });
        EXPECT_EQ(raised.code, c.failing != 0 ? -50400 - c.failing : 0);
        EXPECT_THAT(takeMethods(), ElementsAreArray(c.expected));
        // Keeps the fault from carrying over into the next case.
        device->clearFaults();
    }
}

TEST_F(VelmarHardwareControlTest, ADeviceResetReloadsTheImageUnderTheReservation) {
    // The temporary board is destroyed at the end of this statement, so the exact list also shows
    // that its destruction adds no driver call.
    makeBoard()->resetDevice();
    EXPECT_THAT(takeMethods(), ElementsAre(kernelMethods::tryReserveFpgaDownload, kernelMethods::resetBoard,
                                           kernelMethods::releaseFpgaDownload));
}

TEST_F(VelmarHardwareControlTest, AFailedDeviceResetStillCompletesTheRoutingResetAndGivesTheReservationBack) {
    // Has to exist before the routing session that is passed to makeBoard is created.
    routingLibrary::ScopedRoutingLibrary routingStandIn{kTerminalNames};
    const auto board = makeBoard(
        0, std::make_shared<RoCoResources>("Dev1", std::make_unique<rocout::RoCoSession>(), channels));
    routingLibrary::clearCallLog();
    device->failWithErrno(kernelMethods::resetBoard, EIO);
    EXPECT_LT(raisedBy([&] { board->resetDevice(); }).code, 0);
    EXPECT_THAT(takeMethods(), ElementsAre(kernelMethods::tryReserveFpgaDownload, kernelMethods::resetBoard,
                                           kernelMethods::releaseFpgaDownload));
    // A reset initiated in the routing library has to be completed even when the driver reset
    // fails; one call of each shows that the pair is kept.
    EXPECT_EQ(routingLibrary::callCount("initiateDeviceReset"), 1);
    EXPECT_EQ(routingLibrary::callCount("completeDeviceReset"), 1);
    EXPECT_EQ(device->inspect([](const SimulatedBoardState& s) { return s.fpgaDownloadHolder; }), nullptr);
}

TEST_F(VelmarHardwareControlTest, AnExternalCalibrationBoardFlushesBothBlobs) {
    const auto board = makeBoard(allowSelfCalibrationWrite | allowExternalCalibrationWrite);
    // Both write flags are set, so both blobs are expected. The password goes to the driver ahead
    // of the writes and has to match the one the fixture configured.
    board->flushCalibrationData("secret");
    EXPECT_THAT(
        takeMethods(),
        ElementsAre(kernelMethods::changeCalibrationPassword, kernelMethods::readTemperature,
                    kernelMethods::writeSelfCalibrationData, kernelMethods::writeExternalCalibrationData));
    std::string self;
    std::string external;
    // The expected sizes come from serializing the same store again after the flush.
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
    // The board shares this store, so the values spoiled here have to be replaced by defaults
    // through the board.
    store->selfCalData.dcCalInfo.gainDacValue = 7;
    store->selfCalData.dcCalInfo.residualGains.clear();
    const auto board = makeBoard();
    board->setDefaultCalibrationMap();
    // The constants change in place, so references to the store stay valid.
    EXPECT_EQ(&board->getCalibrationStore(), store.get());
    EXPECT_NE(store->selfCalData.dcCalInfo.gainDacValue, 7);
    EXPECT_EQ(store->selfCalData.dcCalInfo.residualGains.size(), 2u);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
