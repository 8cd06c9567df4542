/*
 * Checks the functions that build boards: fully simulated ones, boards brought up over a simulated
 * kernel device, and the boards of calibration sessions with their differing permissions. A
 * bring-up reads device information and calibration blobs, and opens FPGA and routing sessions
 * when it is given names for them. The failure tests check that the download reservation is free
 * and no session stays open afterwards.
 */
#include "hardware/VelmarHardwareFactories.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "foundation/constants/TerminalNames.h"
#include "hardware/driverProxy/KernelMethodList.h"
#include "platform/qxfpga/testing/QxFpgaTesting.h"
#include "platform/qxrocoapi/testing/QxRocoApiTesting.h"
#include "tests/hardware/BoardFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::raisedBy;
namespace fpga = qxfpga::testing;
namespace routingLibrary = qxrocoapi::testing;

// Commits a record that selects the oscillator on every channel, then generates and stops.
void commitAndGenerate(VelmarHardware& board) {
    HardwareSettings settings(*board.channelList());
    for (const auto& engine : settings.engine)
        engine->qxFgenEngineSettings.pathSelect.path = 1;
    board.applySettings(settings);
    // Applying alone writes the record; the reset makes it the current one, so it has to come
    // before the start.
    board.reset();
    board.startGeneration();
    board.abortGeneration();
}

TEST(SimulatedVelmarHardware, OneAndTwoChannelBoardsComeUpAndGenerate) {
    // 0x78D9 and 0x78DA are 30937 and 30938, the codes that the path lookup maps to the 1CH and
    // 2CH images.
    const struct {
        std::vector<std::uint32_t> channels;
        std::uint32_t productCode;
    } cases[] = {{{0}, 0x78D9}, {{0, 1}, 0x78DA}};
    for (const auto& c : cases) {
        const auto board = makeSimulatedVelmarHardware(c.channels, c.productCode);
        EXPECT_EQ(board->getBoardChannelCount(), c.channels.size());
        EXPECT_EQ(board->getCalibrationStore().selfCalData.dcCalInfo.residualGains.size(), c.channels.size());
        EXPECT_EQ(board->getWfmGenerationEngine().getMasterInstanceId(), 0u);
        commitAndGenerate(*board);
        EXPECT_TRUE(board->isDone());
        board->resetDevice();
        EXPECT_EQ(board->qualifyTerminalName("PFI0"), "");
    }
}

// A real board's bring-up: the kernel device is simulated, the FPGA and routing libraries are the
// stand-ins.
class BringUpTest : public testing::BoardFixture {
protected:
    static constexpr char kBitfile[] = "/qx-test/bitfiles/ZEDo-6634-2CH.gqbitx";

    // Runs after the base class and the library members are constructed, so the file is registered
    // with a library that exists. The blobs are stored because a bring-up loads its calibration
    // data from the board.
    BringUpTest() {
        fpga::addBitfile(kBitfile);
        testing::storeDefaultCalibrationBlobs(*device);
    }

    std::shared_ptr<VelmarHardware> bringUp(const std::string& routingName = "Dev1",
                                            const std::string& bitfile = kBitfile) {
        return bringUpVelmarHardware(kBoardPath, routingName, "RIO0", bitfile, channels);
    }

    bool reservationFree() {
        return device->inspect([](const SimulatedBoardState& s) { return s.fpgaDownloadHolder == nullptr; });
    }

    fpga::ScopedFpgaLibrary fpgaLibrary;
    routingLibrary::ScopedRoutingLibrary routingStandIn{kTerminalNames};
};

TEST_F(BringUpTest, ARealBoardComesUpWithItsFpgaSessionAndIsLoadedByTheDeviceReset) {
    auto board = bringUp();
    EXPECT_TRUE(reservationFree());
    ASSERT_EQ(fpga::openSessionCount(), 1u);
    // Bring-up opens the session but does not load the image; the download happens in the device
    // reset below.
    EXPECT_THAT(fpga::callNames(), Not(Contains("QxFpgaDll_Download")));
    EXPECT_EQ(board->buildInstanceTerminalName(1, "DoneEvent"), "/Dev1/1/DoneEvent");

    fpga::recordCalls(true);
    board->resetDevice();
    EXPECT_THAT(fpga::callNames(), Contains("QxFpgaDll_Download"));
    EXPECT_TRUE(reservationFree());
    commitAndGenerate(*board);

    // This resets the shared pointer, not the board: dropping the last reference destroys the
    // board, which closes the FPGA session.
    board.reset();
    EXPECT_EQ(fpga::openSessionCount(), 0u);
}

TEST_F(BringUpTest, WithoutBitfileOrRoutingNameTheBoardWorksWithoutThem) {
    // Empty names are a valid choice: no session is opened for them, and reset and generation
    // still work.
    const auto board = bringUp("", "");
    EXPECT_EQ(fpga::openSessionCount(), 0u);
    EXPECT_EQ(board->qualifyTerminalName("PFI0"), "");
    board->resetDevice();
    commitAndGenerate(*board);
}

TEST_F(BringUpTest, AFailedStepLeavesNothingOpen) {
    // This path was not registered with the FPGA library, so the image makes the bring-up fail.
    // The second failure below uses the registered image and comes from the emptied blob.
    EXPECT_LT(raisedBy([&] { bringUp("Dev1", "/qx-test/bitfiles/missing.gqbitx"); }).code, 0);
    EXPECT_TRUE(reservationFree());
    EXPECT_EQ(fpga::openSessionCount(), 0u);

    device->modify([](SimulatedBoardState& s) { s.area(NonvolatileArea::kSelfCalibration).bytes.clear(); });
    EXPECT_EQ(raisedBy([&] { bringUp(); }).code, qxtest::kErrorSelfCalConstsInvalid);
    EXPECT_TRUE(reservationFree());
    EXPECT_EQ(fpga::openSessionCount(), 0u);
    EXPECT_EQ(routingLibrary::openSessionCount(), 0u);
}

TEST_F(BringUpTest, UnreadableDeviceInformationIsRaisedInsteadOfBuildingABoardWithoutEngines) {
    // A failed read has to surface as an error, since information left unread could pass for a
    // board without engines.
    device->failWithErrno(kernelMethods::readBoardCapabilities, EIO);
    EXPECT_LT(raisedBy([&] { makeVelmarHardwareForCalUtility(kBoardPath, channels); }).code, 0);
    device->failWithErrno(kernelMethods::readFirmwareInfo, EIO);
    EXPECT_LT(raisedBy([&] { bringUp(); }).code, 0);
    EXPECT_TRUE(reservationFree());
}

// What a calibration session's board may do, and which blobs it needs.
struct CalibrationKindCase {
    std::uint32_t kind;
    bool needsSelfCalibrationBlob;
    // False means that a write is refused with -52002.
    bool writesSelfCalibration;
    bool writesExternalCalibration;
    bool formats;
};

TEST_F(BringUpTest, EachCalibrationKindGetsItsBoard) {
    const CalibrationKindCase cases[] = {
        {0, true, false, false, false}, {1, false, false, false, false}, {2, false, true, false, false},
        {3, false, true, true, false},  {4, false, true, true, true},    {5, false, true, true, true},
    };
    // The emptied blob separates the kinds: kind 0 raises, while kinds 1 to 5 come up without it.
    device->modify([](SimulatedBoardState& s) { s.area(NonvolatileArea::kSelfCalibration).bytes.clear(); });
    for (const CalibrationKindCase& c : cases) {
        SCOPED_TRACE(c.kind);
        if (c.needsSelfCalibrationBlob) {
            EXPECT_EQ(
                raisedBy([&] { makeVelmarHardwareForCalibrationKind(c.kind, kBoardPath, channels); }).code,
                qxtest::kErrorSelfCalConstsInvalid);
            continue;
        }
        const auto board = makeVelmarHardwareForCalibrationKind(c.kind, kBoardPath, channels);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->qualifyTerminalName("PFI0"), "");
        const char blob[1] = {};
        // Compares just the permission error: a permitted write may end with another code and
        // still pass.
        EXPECT_EQ(
            raisedBy([&] { board->writeSelfCalibrationData(blob, 0, AbsoluteTime{}, 20.0); }).code == -52002,
            !c.writesSelfCalibration);
        EXPECT_EQ(raisedBy([&] { board->writeExternalCalibrationData(blob, 0, ""); }).code == -52002,
                  !c.writesExternalCalibration);
        // Drops the earlier calls, so what the log holds next comes from the format. A board
        // without that permission makes no driver call and raises nothing.
        device->clearCalls();
        board->formatNonvolatileMemory();
        EXPECT_EQ(!takeMethods().empty(), c.formats && c.kind != 1);
    }
    // An unknown kind gives a null pointer and not an error, so callers have to test for it.
    EXPECT_EQ(makeVelmarHardwareForCalibrationKind(6, kBoardPath, channels), nullptr);
}

TEST_F(BringUpTest, ASelfCalibrationBoardHoldsOnlyTheExternalCalibrationData) {
    device->modify([](SimulatedBoardState& s) { s.area(NonvolatileArea::kSelfCalibration).bytes.clear(); });
    // An empty self-calibration blob does not stop this board, whose self constants stay empty.
    // 2.5 is exact in binary, so the plain float comparison below works.
    const auto board = makeVelmarHardwareForSelfCal(kBoardPath, channels);
    EXPECT_TRUE(board->getCalibrationStore().selfCalData.dcCalInfo.residualGains.empty());
    EXPECT_EQ(board->getCalibrationStore().externalCalData.adcCalData.calAdcCoefficients.gain, 2.5f);
}

TEST(CleanupGuard, DismissingKeepsTheBoundCallFromRunning) {
    int runs = 0;
    auto guard = makeScopeExitCleanupOperation([&runs] { ++runs; });
    // The second call shows that null is accepted. Destroying a guard that is still armed would
    // run the bound call, so the reset below is what puts the dismissal to the test.
    dismissCleanupGuard(guard);
    dismissCleanupGuard(nullptr);
    guard.reset();
    EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
