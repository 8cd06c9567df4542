/*
 * Covers what belongs to opened files and to the request path, not to single board functions:
 * opening and closing, reservations, injected faults, the call log and refused requests. Several
 * proxies opened on the fixture's board path act as separate files sharing one board. Where a
 * request has to be malformed, the test opens the device interface directly and passes the command
 * and sizes itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "foundation/qxapal/PlatformError.h"
#include "foundation/qxapal/tDeviceInterfaceProxy.h"
#include "foundation/qxerr/Exception.h"
#include "hardware/driverProxy/KernelBlocks.h"
#include "hardware/driverProxy/KernelCommands.h"
#include "tests/hardware/simulatedDevice/SimulatedDeviceFixture.h"
#include "tests/support/RaisedException.h"

namespace qxVelmarQXFgenPlugin::testing {
namespace {

using ::testing::ElementsAre;

TEST_F(SimulatedDeviceFixture, APathWithoutABoardDoesNotOpen) {
    EXPECT_EQ(qxtest::raisedCode([] { VelmarDriverProxy missing("/qx-test/simulatedDevice/none"); }),
              nQXAPAL000::platformCodeForErrno(ENOENT));
    // The board is still there; the error set for its path is enough to make opening fail, and
    // setting 0 lifts it again.
    root->setOpenError(kBoardPath, EACCES);
    EXPECT_THROW(VelmarDriverProxy refused(kBoardPath), qxerr::Exception);
    root->setOpenError(kBoardPath, 0);
    EXPECT_NO_THROW(VelmarDriverProxy again(kBoardPath));
}

TEST_F(SimulatedDeviceFixture, AnOpenFileKeepsARemovedBoard) {
    // The fixture's proxy opened the path before this. Removal ends the lookup by path, while the
    // open file still reaches the same board.
    root->removeBoard(kBoardPath);
    EXPECT_EQ(root->board(kBoardPath), nullptr);
    tStatus status;
    proxy.writeRegister(1, 2, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(board->inspect([](const SimulatedBoardState& s) { return s.registers.at(1); }), 2u);
}

TEST_F(SimulatedDeviceFixture, AReservationBelongsToTheFileThatTookIt) {
    VelmarDriverProxy second(kBoardPath);
    tStatus status;
    EXPECT_TRUE(proxy.tryReserveFpgaDownload(status));
    // Reserving again by the holder succeeds but is not counted: the single release further down
    // is enough for the second file to get it.
    EXPECT_TRUE(proxy.tryReserveFpgaDownload(status));
    EXPECT_FALSE(second.tryReserveFpgaDownload(status));
    EXPECT_TRUE(second.tryReserveWaveformWrite(status));
    EXPECT_FALSE(proxy.tryReserveWaveformWrite(status));
    // A release from a file that does not hold the reservation changes nothing, so the first file
    // keeps it.
    second.releaseFpgaDownload(status);
    EXPECT_FALSE(second.tryReserveFpgaDownload(status));
    proxy.releaseFpgaDownload(status);
    EXPECT_TRUE(second.tryReserveFpgaDownload(status));
    EXPECT_EQ(status.code, 0);
    {
        VelmarDriverProxy third(kBoardPath);
        EXPECT_FALSE(third.tryReserveWaveformWrite(status));
    }
    second.releaseWaveformWrite(status);
    EXPECT_TRUE(proxy.tryReserveWaveformWrite(status));
}

TEST_F(SimulatedDeviceFixture, ClosingAFileGivesBackItsReservations) {
    {
        // The destructor at the end of this block closes the file without an explicit release.
        VelmarDriverProxy holder(kBoardPath);
        tStatus status;
        EXPECT_TRUE(holder.tryReserveFpgaDownload(status));
    }
    tStatus status;
    EXPECT_TRUE(proxy.tryReserveFpgaDownload(status));
}

TEST_F(SimulatedDeviceFixture, InjectedFaultsAnswerInsteadOfTheBoard) {
    // Fails one request and is then used up: the first write is refused and leaves no register
    // behind, the second one goes through.
    board->failWithKernelStatus(kernelMethods::writeRegister, -52008);
    tStatus status;
    proxy.writeRegister(5, 6, status);
    EXPECT_EQ(status.code, -52008);
    EXPECT_TRUE(board->inspect([](const SimulatedBoardState& s) { return s.registers.empty(); }));
    tStatus next;
    proxy.writeRegister(5, 6, next);
    EXPECT_EQ(next.code, 0);

    // With -1 the fault stays until it is cleared, so both reads fail. The 6 read at the end comes
    // from the successful write above.
    board->failWithErrno(kernelMethods::readRegister, EIO, -1);
    for (int i = 0; i < 2; ++i) {
        tStatus failed;
        EXPECT_EQ(proxy.readRegister(5, failed), 0u);
        EXPECT_EQ(failed.code, nQXAPAL000::platformCodeForErrno(EIO));
    }
    board->clearFaults();
    tStatus cleared;
    EXPECT_EQ(proxy.readRegister(5, cleared), 6u);
}

TEST_F(SimulatedDeviceFixture, TheCallLogHoldsEveryRequestWithItsInputBlock) {
    tStatus status;
    proxy.writeFixedDacValue(1, 0x1234, status);
    proxy.applyWrittenSettings(status);
    EXPECT_THAT(board->callMethods(),
                ElementsAre(kernelMethods::writeFixedDacValue, kernelMethods::applyWrittenSettings));
    const auto calls = board->calls();
    EXPECT_EQ(calls[0].command, 0x40200124u);
    const auto input = calls[0].inputAs<kernelBlocks::ValueIn>();
    // Read as this block type, the input gives the instance index 1 and not the DAC value 0x1234.
    EXPECT_EQ(input.value, 1u);
    board->clearCalls();
    EXPECT_TRUE(board->calls().empty());
}

TEST_F(SimulatedDeviceFixture, RequestsThatAreNoMethodOfTheBoardAreRefused) {
    nQXAPAL000::tDeviceInterfaceProxy file;
    tStatus opened;
    file.open(kBoardPath, opened);
    ASSERT_EQ(opened.code, 0);
    kernelBlocks::StatusIn input;
    kernelBlocks::KernelStatusOut output;
    struct Case {
        std::uint32_t command;
        std::uint32_t inputSize;
        int error;
    };
    // The first three commands match no method of the board and give ENOTTY. The last names an
    // existing method with an input size of 8 and gives EINVAL.
    for (const Case& c : {Case{kernelCommands::encode(kernelCommands::Direction::kWrite, 1, 0x61), 4, ENOTTY},
                          Case{kernelCommands::encode(kernelCommands::Direction::kRead, 1, 0x16), 4, ENOTTY},
                          Case{kernelCommands::arm(0x04), 4, ENOTTY},
                          Case{kernelCommands::board(kernelMethods::applyWrittenSettings), 8, EINVAL}}) {
        tStatus status;
        file.ioctl(c.command, &input, c.inputSize, &output, sizeof output, status);
        EXPECT_EQ(status.code, nQXAPAL000::platformCodeForErrno(c.error)) << std::hex << c.command;
    }
    // Refused requests do not enter the call log.
    EXPECT_TRUE(board->calls().empty());
}

TEST_F(SimulatedDeviceFixture, ABufferThatCannotBeReachedFailsTheRequest) {
    tStatus status;
    // A null buffer with a claimed size of 4 has to come back as EFAULT in the status.
    proxy.readUserData(nullptr, 4, status);
    EXPECT_EQ(status.code, nQXAPAL000::platformCodeForErrno(EFAULT));
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::testing
