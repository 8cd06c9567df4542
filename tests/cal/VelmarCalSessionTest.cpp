/*
 * Tests what a calibration session does to the board as it opens and closes, and how it resolves
 * channel strings. Sessions are opened through the exports by way of CalFixture, and the tests
 * then look at the session object, the kernel methods the simulated device answered and the state
 * left on the board. Order matters in opening: the calibration session is opened on the board
 * first, then the reference clock record is read and written back, and a failure after the first
 * step must still release the board.
 */
#include "cal/VelmarCalSession.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include "hardware/driverProxy/KernelMethodList.h"
#include "tests/cal/CalTestSupport.h"

namespace qxVelmarQXFgenPlugin::caltest {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Where `method` was answered first in `methods`; methods.size() when it was not.
std::size_t positionOf(const std::vector<int>& methods, int method) {
    // An absent method sorts after all present ones, so a less-than check on two positions proves
    // that the left one was called but not that the right one was.
    return static_cast<std::size_t>(std::find(methods.begin(), methods.end(), method) - methods.begin());
}

using VelmarCalSessionTest = CalFixture;

TEST_F(VelmarCalSessionTest, AChannelStringMustNameExactlyOneChannelOfTheBoard) {
    VelmarCalSession& twoChannels = sessionOf(open(CalSessionKind::kSimulated));
    EXPECT_EQ(twoChannels.channelIndex("1"), 1u);
    // Each string fails in its own way on two channels: "0,1" names both, "2" is one past the last
    // index, and the blank string does not say which of the two is meant.
    const struct {
        const char* text;
        std::int32_t code;
        const char* detail;
    } refused[] = {
        {"0,1", static_cast<std::int32_t>(0xBFFA0054), R"("kUsageTypeChannelName","value":"0,1")"},
        {"2", static_cast<std::int32_t>(0xBFFA0020), "ERR_UNKNOWN_CHANNEL_NAME"},
        {"", static_cast<std::int32_t>(0xBFFA0054),
         R"x("error_constant":"(((-2147483647L-1) + 0x3FFA0000L) + 0x54)")x"},
    };
    for (const auto& c : refused) {
        const testing::Raised raised = testing::raisedBy([&] { twoChannels.channelIndex(c.text); });
        EXPECT_EQ(raised.code, c.code) << c.text;
        EXPECT_THAT(raised.detail, HasSubstr(c.detail)) << c.text;
    }

    // The blank string is refused above only because there is a choice, so a board with a single
    // channel is needed to see it accepted.
    root->addBoard("/qx-test/board/fgen1", SimulatedBoardConfiguration::forProduct(0x78D9));
    std::uint64_t handle = 0;
    ASSERT_EQ(tryOpen(CalSessionKind::kUtility, handle, "/qx-test/board/fgen1"), 0);
    EXPECT_EQ(sessionOf(handle).channelIndex(""), 0u) << "the blank string names the only channel";
}

TEST_F(VelmarCalSessionTest, OpeningSetsTheCalibrationClockSourceAndClosingReleasesTheBoard) {
    // The source starts at 1 so that the 2 expected later can only come from opening, and the DAC
    // code is an arbitrary mark that must survive the rewrite of the whole record.
    device->modify([](SimulatedBoardState& s) {
        s.referenceClock = {.phaseFrequencyDac = 0x1234, .refClockSource = 1};
    });
    const std::uint64_t handle = open(CalSessionKind::kExternalCal);
    const std::vector<int> opening = takeMethods();
    EXPECT_LT(positionOf(opening, kernelMethods::openCalibrationSession),
              positionOf(opening, kernelMethods::readReferenceClockRecord));
    EXPECT_LT(positionOf(opening, kernelMethods::readReferenceClockRecord),
              positionOf(opening, kernelMethods::writeReferenceClockRecord));
    EXPECT_THAT(opening, Not(Contains(kernelMethods::closeCalibrationSession)));
    const Method21Settings clock =
        device->inspect([](const SimulatedBoardState& s) { return s.referenceClock; });
    EXPECT_EQ(clock.refClockSource, 2u);
    EXPECT_EQ(clock.phaseFrequencyDac, 0x1234) << "the DAC code read is written back";
    EXPECT_EQ(sessionOf(handle).getPassword(), std::string(kPassword));

    EXPECT_EQ(qxVelmarCal_CloseSession(handle, nullptr), 0);
    EXPECT_THAT(takeMethods(), Contains(kernelMethods::closeCalibrationSession));
}

TEST_F(VelmarCalSessionTest, AFailedPreparationReleasesTheBoardAndWritesNoHandle) {
    // The clock record is written after the board's calibration session is open, so failing this
    // step leaves something to release.
    device->failWithErrno(kernelMethods::writeReferenceClockRecord, EIO);
    // A nonzero start value shows that the failed open neither stores a handle nor clears the
    // caller's variable.
    std::uint64_t handle = 77;
    EXPECT_LT(tryOpen(CalSessionKind::kUtility, handle), 0);
    EXPECT_EQ(handle, 77u);
    const std::vector<int> methods = takeMethods();
    EXPECT_LT(positionOf(methods, kernelMethods::openCalibrationSession),
              positionOf(methods, kernelMethods::closeCalibrationSession));
    // Needed beside the order check, which would also pass if the close were missing, since
    // positionOf then gives methods.size().
    EXPECT_NE(positionOf(methods, kernelMethods::closeCalibrationSession), methods.size());
}

TEST_F(VelmarCalSessionTest, EachKindNeedsOnlyTheCalibrationBlobsItLoads) {
    // The codes are those of an open with one blob missing, where 0 means that it succeeds. A
    // hardware session needs both blobs and reports a different code for each, a self-calibration
    // session needs only the external one, and the other kinds open without either.
    const struct {
        CalSessionKind kind;
        std::int32_t withoutSelfCalibration;
        std::int32_t withoutExternalCalibration;
    } cases[] = {
        {CalSessionKind::kHardware, static_cast<std::int32_t>(0xBFFA9063),
         static_cast<std::int32_t>(0xBFFA9095)},
        {CalSessionKind::kSelfCal, 0, static_cast<std::int32_t>(0xBFFA9095)},
        {CalSessionKind::kExternalCal, 0, 0},
        {CalSessionKind::kUtility, 0, 0},
        {CalSessionKind::kSimulated, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        std::uint64_t handle = 0;
        testing::storeDefaultCalibrationBlobs(*device);
        device->modify(
            [](SimulatedBoardState& s) { s.area(NonvolatileArea::kSelfCalibration).bytes.clear(); });
        EXPECT_EQ(tryOpen(c.kind, handle), c.withoutSelfCalibration);
        // Puts the self-calibration blob back before the external one is cleared, so that one blob
        // at a time is missing and the code can be traced to it.
        testing::storeDefaultCalibrationBlobs(*device);
        device->modify(
            [](SimulatedBoardState& s) { s.area(NonvolatileArea::kExternalCalibration).bytes.clear(); });
        EXPECT_EQ(tryOpen(c.kind, handle), c.withoutExternalCalibration);
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::caltest
