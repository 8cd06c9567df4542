/*
 * Checks how settings travel from a caller's record to the driver and into the board's current
 * settings. applySettings writes a whole record, which becomes current with the next reset; the
 * single-value updates write one value and commit it at once with applyWrittenSettings, and the
 * current record follows when that succeeds. Other tests cover the scaling and range checks,
 * including that a refused value causes no write.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>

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
using ::testing::HasSubstr;
using ::testing::Not;
using testing::raisedBy;
namespace routingLibrary = qxrocoapi::testing;

class VelmarHardwareSettingsTest : public testing::BoardFixture {
protected:
    // Needs routingStandIn to be alive, and creates a new session on each call.
    std::shared_ptr<RoCoResources> routing() {
        return std::make_shared<RoCoResources>("Dev1", std::make_unique<rocout::RoCoSession>(), channels);
    }

    // The inputs of every call of `method`, as `Block`.
    template <typename Block>
    std::vector<Block> inputsOf(std::uint8_t method) {
        // Reads the log without clearing it, so it has to be called before takeMethods, which
        // empties it.
        std::vector<Block> inputs;
        for (const SimulatedBoardCall& call : device->calls())
            if (call.method == method)
                inputs.push_back(call.inputAs<Block>());
        return inputs;
    }

    routingLibrary::ScopedRoutingLibrary routingStandIn{kTerminalNames};
};

TEST_F(VelmarHardwareSettingsTest, ApplySettingsWritesTheRecordInOrderAndTheEnginesSeeItAfterReset) {
    const auto board = makeBoard(0, routing());
    HardwareSettings settings(channels);
    settings.analog[1]->offset = 0x1234;
    settings.routing[0]->startTriggerSourceTerminal = "PFI0";
    board->applySettings(settings);

    // Covers just the leading 32 bits of the input block, where both record kinds carry their
    // index, so one struct reads both.
    struct IndexedBlock {
        std::uint32_t index;
    };
    std::vector<std::uint32_t> indexes;
    for (const IndexedBlock& block : inputsOf<IndexedBlock>(kernelMethods::writeTriggerSyncRecord))
        indexes.push_back(block.index);
    // A two-channel board writes five of these records, with indexes 0 to 4 in ascending order.
    EXPECT_THAT(indexes, ElementsAre(0u, 1u, 2u, 3u, 4u));
    std::vector<std::uint32_t> frontEndChannels;
    for (const IndexedBlock& block : inputsOf<IndexedBlock>(kernelMethods::writeChannelRecord))
        frontEndChannels.push_back(block.index);
    EXPECT_THAT(frontEndChannels, ElementsAre(0u, 1u));
    const std::vector<int> methods = takeMethods();
    // Guards begin() + 8 below; the eight calls are one board record, five trigger and sync
    // records and two channel records.
    ASSERT_GE(methods.size(), 8u);
    EXPECT_THAT(std::vector<int>(methods.begin(), methods.begin() + 8),
                ElementsAre(kernelMethods::writeBoardSettings, kernelMethods::writeTriggerSyncRecord,
                            kernelMethods::writeTriggerSyncRecord, kernelMethods::writeTriggerSyncRecord,
                            kernelMethods::writeTriggerSyncRecord, kernelMethods::writeTriggerSyncRecord,
                            kernelMethods::writeChannelRecord, kernelMethods::writeChannelRecord));
    // Routes wait for the reset too, as does the current record, which still has its default
    // offset.
    EXPECT_EQ(routingLibrary::callCount("calculateRoute"), 0);
    EXPECT_EQ(board->getCurrentSettings().analog[1]->offset, ChannelAnalogSettings::kDefaultOffset);

    board->reset();
    EXPECT_EQ(takeMethods().front(), kernelMethods::finishSettingsUpdate);
    EXPECT_EQ(board->getCurrentSettings().analog[1]->offset, 0x1234);
    EXPECT_EQ(routingLibrary::callCount("calculateRoute"), 1);
}

TEST_F(VelmarHardwareSettingsTest, WithoutRoutingResourcesTheRecordIsStillWritten) {
    const auto board = makeBoard();
    board->applySettings(HardwareSettings(channels));
    const std::vector<int> methods = takeMethods();
    EXPECT_EQ(std::count(methods.begin(), methods.end(), kernelMethods::writeTriggerSyncRecord), 5);
    EXPECT_EQ(std::count(methods.begin(), methods.end(), kernelMethods::writeChannelRecord), 2);
    EXPECT_EQ(methods.front(), kernelMethods::writeBoardSettings);
}

TEST_F(VelmarHardwareSettingsTest, AGenerationSessionsResetEndsWithTheEnginesSecondPreparation) {
    const auto board = makeBoard(generationSession);
    board->reset();
    const std::vector<int> methods = takeMethods();
    EXPECT_EQ(methods.front(), kernelMethods::finishSettingsUpdate);
    EXPECT_THAT(methods, ::testing::Contains(kernelMethods::applyWrittenSettings));
    EXPECT_EQ(methods.back(), kernelMethods::endEngineReset);
    // The flag makes the difference: a board without it resets without this last step.
    makeBoard(0)->reset();
    EXPECT_THAT(takeMethods(), Not(::testing::Contains(kernelMethods::endEngineReset)));
}

struct Correction {
    double gain;
    double offset;
    // Signed 16-bit with 1.0 at 0x4000, which covers -2.0 up to just below 2.0.
    std::int16_t expectedGain;
    // Two's complement in 18 bits with 1.0 scaled to 0x20000: -0.5 is -0x10000, stored as 0x40000
    // - 0x10000 = 0x30000.
    std::uint32_t expectedOffset;
};

TEST_F(VelmarHardwareSettingsTest, DigitalCorrectionIsScaledAndTruncated) {
    // 1.99999 * 16384 is about 32767.8 and gives 32767 because the fraction is dropped; rounding
    // would give 32768, which overflows the signed 16 bits.
    const Correction cases[] = {
        {1.0, 0.0, 0x4000, 0},  {-2.0, 0.0, -32768, 0},   {0.0, -1.0, 0, 0x20000},
        {0.0, 0.5, 0, 0x10000}, {1.99999, 0.0, 32767, 0}, {0.0, -0.5, 0, 0x30000},
    };
    const auto board = makeBoard();
    for (const Correction& c : cases) {
        qxvelmarkbdtypes::DigitalCorrectionSettings out;
        board->computeDigitalCorrection(out, c.gain, c.offset);
        EXPECT_EQ(out.gain, c.expectedGain) << c.gain;
        EXPECT_EQ(out.offset, c.expectedOffset) << c.offset;
    }
}

TEST_F(VelmarHardwareSettingsTest, DigitalCorrectionOutsideItsRangeIsRefusedGainFirst) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The ranges include their lower end and exclude their upper one: gain 2.0 and offset 1.0 are
    // refused here, while -2.0 and -1.0 pass in the test above. NaN compares false with any bound,
    // so a check that looks just for too small or too large would let it through. The pair -2.1
    // and 5.0 is wrong twice and reports the gain.
    const struct {
        double gain;
        double offset;
        const char* header;
    } cases[] = {
        {2.0, 0.0, "Invalid digital correction gain"},   {-2.1, 5.0, "Invalid digital correction gain"},
        {nan, 0.0, "Invalid digital correction gain"},   {0.0, 1.0, "Invalid digital correction offset"},
        {0.0, nan, "Invalid digital correction offset"},
    };
    const auto board = makeBoard();
    for (const auto& c : cases) {
        qxvelmarkbdtypes::DigitalCorrectionSettings out;
        const testing::Raised raised =
            raisedBy([&] { board->computeDigitalCorrection(out, c.gain, c.offset); });
        EXPECT_EQ(raised.code, qxtest::kIviInvalidValue);
        EXPECT_THAT(raised.detail, HasSubstr(c.header));
    }
    EXPECT_TRUE(takeMethods().empty());
}

TEST_F(VelmarHardwareSettingsTest, AFrontEndIsCheckedAfterItIsReadAndBeforeAnythingIsWritten) {
    const auto board = makeBoard();
    // A second argument of 0 is refused as a gain path; the 1 below gets through to the
    // attenuation checks.
    testing::Raised raised = raisedBy([&] { board->setAnalogFrontEnd(0, 0, {.coarse = 1}); });
    EXPECT_EQ(raised.code, qxtest::kIviInvalidValue);
    EXPECT_THAT(raised.detail, HasSubstr("Invalid gain path"));
    EXPECT_THAT(takeMethods(), ElementsAre(kernelMethods::readAnalogFrontEnd));

    // Both attenuations are out of range, and the coarse one is reported alone.
    raised = raisedBy([&] { board->setAnalogFrontEnd(0, 1, {.coarse = 5, .medium = 7}); });
    EXPECT_THAT(raised.detail, HasSubstr("Invalid coarse attenuation"));
    EXPECT_THAT(raised.detail, Not(HasSubstr("medium")));
    // Drops the read made by the refused call, so that the next list holds just the accepted one.
    takeMethods();

    const qxvelmarkbdtypes::AfeGainSettings finest{.coarse = 4, .medium = 4, .fineX1 = 15, .fineX0p1 = 15};
    // The returned reference shows the new gains because the write was followed by a successful
    // commit.
    const ChannelAnalogSettings& current = board->setAnalogFrontEnd(1, 1, finest);
    EXPECT_EQ(current.gainSettings, finest);
    EXPECT_THAT(takeMethods(),
                ElementsAre(kernelMethods::readAnalogFrontEnd, kernelMethods::writeAnalogFrontEnd,
                            kernelMethods::applyWrittenSettings));
    EXPECT_EQ(device->inspect([](const SimulatedBoardState& s) { return s.frontEnds[1].gainSettings; }),
              finest);
}

TEST_F(VelmarHardwareSettingsTest, ASingleValueUpdateKeepsTheWrittenValueWhenTheCommitFails) {
    const auto board = makeBoard();
    // The value is written first and committed second, so this fault leaves the device with the
    // new offset and the current record with the old one.
    device->failWithErrno(kernelMethods::applyWrittenSettings, EIO);
    EXPECT_LT(raisedBy([&] { board->updateDriverMethod1B_3(1, 0x4321); }).code, 0);
    EXPECT_EQ(device->inspect([](const SimulatedBoardState& s) { return s.frontEnds[1].offset; }), 0x4321);
    EXPECT_EQ(board->getCurrentSettings().analog[1]->offset, ChannelAnalogSettings::kDefaultOffset);

    // The written record reaches the current one with the next reset.
    board->reset();
    EXPECT_EQ(board->getCurrentSettings().analog[1]->offset, 0x4321);
}

TEST_F(VelmarHardwareSettingsTest, AFixedDacUpdateStartsTheInstance) {
    const auto board = makeBoard();
    // The update goes beyond the commit: it also prepares and starts the instance, so no separate
    // start call is made here.
    board->updateDriverMethod24(1, 0x7FFF);
    EXPECT_THAT(
        takeMethods(),
        ElementsAre(kernelMethods::writeFixedDacValue, kernelMethods::applyWrittenSettings,
                    kernelMethods::prepareGenerationInstance, kernelMethods::startGenerationInstance));
    EXPECT_EQ(board->getCurrentSettings().engine[1]->fixedDacEngineSettings.fixedDacValue, 0x7FFF);
}

TEST_F(VelmarHardwareSettingsTest, AnOscillatorBufferWriteReachesTheCurrentRecordOnlyWhenReset) {
    const auto board = makeBoard();
    const std::uint32_t words[] = {1, 2, 3};
    // The plain write goes to the driver without a commit, so the current buffer stays empty.
    // resetNcoBuffer writes again and commits, and its count of 2 leaves the third word out.
    board->writeNcoBuffer(0, words, 3);
    EXPECT_THAT(takeMethods(), ElementsAre(kernelMethods::writeNcoBuffer));
    EXPECT_TRUE(board->getCurrentSettings().engine[0]->ncoBuffer.empty());
    board->resetNcoBuffer(0, words, 2);
    EXPECT_THAT(takeMethods(),
                ElementsAre(kernelMethods::writeNcoBuffer, kernelMethods::applyWrittenSettings));
    EXPECT_THAT(board->getCurrentSettings().engine[0]->ncoBuffer, ElementsAre(1u, 2u));
}

TEST_F(VelmarHardwareSettingsTest, AnUnknownInstanceIsRefusedBeforeTheBufferIsWritten) {
    const auto board = makeBoard();
    const std::uint32_t words[] = {1};
    // The board was built with channels 0 and 1, so 5 names no instance. The ID is checked ahead
    // of the driver call, and a refused write leaves the device untouched.
    const testing::Raised raised = raisedBy([&] { board->writeNcoBuffer(5, words, 1); });
    EXPECT_EQ(raised.code, static_cast<std::int32_t>(0xBFFA9178));
    EXPECT_THAT(raised.detail, HasSubstr("Wrong instance ID"));
    EXPECT_TRUE(takeMethods().empty());
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
