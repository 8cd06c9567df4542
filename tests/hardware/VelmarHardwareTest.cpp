/*
 * Builds a hardware board object on top of a simulated device and checks what the board returns or
 * raises and which driver methods it calls. The fixture supplies the proxy, store, channel list
 * and device information, and a test adjusts these before it builds a board from them. Calls made
 * through the proxy are recorded by the simulated device, so a test clears or takes that record
 * around the action it examines. Refusals are caught with raisedBy and compared by code, in places
 * also by detail text.
 */
#include "hardware/VelmarHardware.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "hardware/driverProxy/KernelMethodList.h"
#include "hardware/simulated/SimulatedBoardTables.h"
#include "tests/hardware/BoardFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::raisedBy;

// One code covers several refusals below: an engine left out, a write without its access flag and
// a board without a calibration store.
constexpr std::int32_t kFeatureUnsupported = -52002;

class VelmarHardwareTest : public testing::BoardFixture {
protected:
    // The configuration is computed while the base class is still waiting to be constructed, so
    // configuration() has to be static and must not touch fixture members.
    VelmarHardwareTest() : BoardFixture(configuration()) {}

    static SimulatedBoardConfiguration configuration() {
        SimulatedBoardConfiguration configuration;
        configuration.firmwareInfo.serialNumber = 0x1A2B;
        configuration.firmwareInfo.firmwareRevision = 0x0107;
        return configuration;
    }
};

TEST_F(VelmarHardwareTest, DeviceInformationIsConvertedFromTheCapabilityAndFirmwareRecords) {
    EXPECT_EQ(info.channelCount, 2u);
    EXPECT_NE(info.wfmEngineSupport, 0u);
    EXPECT_NE(info.frequencyListEngineSupport, 0u);
    EXPECT_EQ(info.dataClockFrequency, 100e6);
    EXPECT_EQ(info.samplesPerCycle, 8);
    EXPECT_EQ(info.ncoBufferBitWidth, 18u);
    EXPECT_EQ(info.ncoBufferSize, 8192u);
    EXPECT_EQ(info.triggerRoutingFlag, 1);
    // The two rise times are compared within a few units of the last place, since a scaled decimal
    // fraction need not be exact in binary. The rates around them are whole numbers of hertz and
    // are compared exactly.
    EXPECT_DOUBLE_EQ(info.minimumRiseTimeAllowed, 3750e-12);
    EXPECT_DOUBLE_EQ(info.frontEndRiseTime, 2400e-12);
    EXPECT_EQ(info.maximumUserSampleRateCompatibilityMode, 250e6);
    EXPECT_EQ(info.maximumUserSampleRateImageProtectedMode, 400e6);
    EXPECT_EQ(info.ncoFrequencyLimits[1], 80e6);
    // The serial number 0x1A2B becomes text: a 0x prefix and eight lower-case hex digits, padded
    // with zeros on the left.
    EXPECT_EQ(info.serialNumber, "0x00001a2b");
    EXPECT_EQ(makeBoard()->readFirmwareInfo(), 0x0107);
}

TEST_F(VelmarHardwareTest, DeviceInformationThatCannotBeReadIsAZeroRecordOrRaisedForTheFactories) {
    device->failWithErrno(kernelMethods::readFirmwareInfo, EIO, 2);
    // The same failing record is read in two ways. The get function swallows the error and returns
    // zeros, while the read function raises a negative code.
    const VelmarHardwareDeviceInfo quiet = getVelmarHardwareDeviceInfo(proxy);
    EXPECT_EQ(quiet.channelCount, 0u);
    EXPECT_EQ(quiet.serialNumber, "");
    EXPECT_LT(raisedBy([&] { readVelmarHardwareDeviceInfo(*proxy); }).code, 0);

    // The temporary shared pointer is the sole owner, so the proxy is destroyed at the end of this
    // statement and the weak pointer can no longer be locked.
    std::weak_ptr<VelmarDriverProxyInterface> expired = std::make_shared<VelmarDriverProxy>(kBoardPath);
    EXPECT_EQ(getVelmarHardwareDeviceInfo(expired).channelCount, 0u);
}

TEST_F(VelmarHardwareTest, AGenerationSessionAnnouncesEveryChannelInOrderWhenBuilt) {
    // The board is built for what its constructor sends and is dropped at the end of the
    // statement. The calls stay in the device's record.
    std::make_shared<VelmarHardware>(generationSession, proxy, store, info,
                                     std::make_shared<ChannelList>(channels), 0, nullptr, nullptr);
    std::vector<std::uint32_t> announced;
    for (const SimulatedBoardCall& call : device->calls())
        if (call.method == kernelMethods::announceGenerationChannel)
            announced.push_back(call.inputAs<std::uint32_t>());
    EXPECT_THAT(announced, ElementsAre(0u, 1u));

    // Without this, the announcements of the first board would still be in the record and the
    // check on a board built with 0 would fail.
    device->clearCalls();
    makeBoard(0);
    EXPECT_THAT(takeMethods(), ::testing::Not(::testing::Contains(kernelMethods::announceGenerationChannel)));
}

// A capability the board lacks leaves its engine out; its getter refuses.
struct MissingCapability {
    const char* name;
    // A pointer to member lets one loop zero a different field for each row.
    std::uint64_t VelmarHardwareDeviceInfo::*field;
    void (*getEngine)(VelmarHardware&);
};

// Lambdas without captures convert to the plain function pointers of the struct. A row with a
// getter that needs two capabilities appears once for each of them.
const MissingCapability kMissingCapabilities[] = {
    {"wfm", &VelmarHardwareDeviceInfo::wfmEngineSupport,
     [](VelmarHardware& b) { b.getWfmGenerationEngine(); }},
    {"nco", &VelmarHardwareDeviceInfo::ncoEngineSupport,
     [](VelmarHardware& b) { b.getNcoGenerationEngine(); }},
    // The frequency-list engine needs the oscillator as well.
    {"ncoForFrequencyList", &VelmarHardwareDeviceInfo::ncoEngineSupport,
     [](VelmarHardware& b) { b.getFrequencyListGenerationEngine(); }},
    {"frequencyList", &VelmarHardwareDeviceInfo::frequencyListEngineSupport,
     [](VelmarHardware& b) { b.getFrequencyListGenerationEngine(); }},
    {"fixedDac", &VelmarHardwareDeviceInfo::fixedDacEngineSupport,
     [](VelmarHardware& b) { b.getFixedDACGenerationEngine(); }},
};

TEST_F(VelmarHardwareTest, AMissingCapabilityLeavesItsEngineOut) {
    for (const MissingCapability& missing : kMissingCapabilities) {
        SCOPED_TRACE(missing.name);
        // Each round starts from a fresh copy of the full record, so a single capability is absent
        // at a time.
        VelmarHardwareDeviceInfo reduced = info;
        reduced.*missing.field = 0;
        VelmarHardware board(0, proxy, store, reduced, std::make_shared<ChannelList>(channels), 0, nullptr,
                             nullptr);
        const testing::Raised raised = raisedBy([&] { missing.getEngine(board); });
        EXPECT_EQ(raised.code, kFeatureUnsupported);
        EXPECT_THAT(raised.detail, HasSubstr("nQXAPALS100_tStatus_kFeatureUnsupported"));
        // The missing engine is no obstacle to asking for completion: the board answers that it is
        // done and does not raise.
        EXPECT_TRUE(board.isDone());
    }
}

TEST_F(VelmarHardwareTest, WithoutOscillatorAndWaveformEnginesNoTriggerReachesTheBoard) {
    VelmarHardwareDeviceInfo reduced = info;
    reduced.wfmEngineSupport = 0;
    reduced.ncoEngineSupport = 0;
    VelmarHardware board(0, proxy, store, reduced, std::make_shared<ChannelList>(channels), 0, nullptr,
                         nullptr);
    // Constructing the board may call the driver, so the record is emptied to show that the
    // refused trigger adds nothing to it.
    device->clearCalls();
    EXPECT_EQ(raisedBy([&] { board.sendSoftwareTrigger(1); }).code, kFeatureUnsupported);
    EXPECT_THAT(takeMethods(), IsEmpty());
    // Asking whether the engine exists gives false, whereas using it raises.
    EXPECT_FALSE(board.hasWfmEngine());
    EXPECT_EQ(raisedBy([&] { board.getStreamingSpaceAvailable("wave"); }).code, kFeatureUnsupported);
}

TEST_F(VelmarHardwareTest, GenerationStartsAfterAndAbortsBeforeTheBoardCommand) {
    const auto board = makeBoard();
    board->startGeneration();
    std::vector<int> methods = takeMethods();
    ASSERT_FALSE(methods.empty());
    // Settings must be finished before anything else is sent for a start, so that call comes
    // first. For an abort it comes last, after the board's own commands.
    EXPECT_EQ(methods.front(), kernelMethods::finishSettingsUpdate);
    board->abortGeneration();
    methods = takeMethods();
    ASSERT_FALSE(methods.empty());
    EXPECT_EQ(methods.back(), kernelMethods::finishSettingsUpdate);
    EXPECT_TRUE(board->isDone());
}

TEST_F(VelmarHardwareTest, WritesWithoutTheirAccessFlagAreRefusedBeforeAnyDriverCall) {
    const auto board = makeBoard(0);
    const char blob[4] = {};
    EXPECT_EQ(raisedBy([&] { board->writeSelfCalibrationData(blob, 4, AbsoluteTime{}, 25.0); }).code,
              kFeatureUnsupported);
    EXPECT_EQ(raisedBy([&] { board->writeExternalCalibrationData(blob, 4, "pw"); }).code,
              kFeatureUnsupported);
    // Unlike the two calibration writes, formatting without its flag returns quietly: an exception
    // here would fail the test. The empty record afterwards covers all three attempts.
    board->formatNonvolatileMemory();
    EXPECT_THAT(takeMethods(), IsEmpty());

    makeBoard(allowNonvolatileFormat)->formatNonvolatileMemory();
    EXPECT_THAT(takeMethods(), ElementsAre(kernelMethods::formatNonvolatileMemory));
}

TEST_F(VelmarHardwareTest, ABoardWithoutCalibrationStoreRefusesItsUse) {
    store = nullptr;
    // The write flag is granted so that a missing flag cannot be the reason for the refusals.
    const auto board = makeBoard(allowSelfCalibrationWrite);
    EXPECT_EQ(raisedBy([&] { board->getCalibrationData(); }).code, kFeatureUnsupported);
    EXPECT_EQ(raisedBy([&] { board->flushCalibrationData(nullptr); }).code, kFeatureUnsupported);
}

TEST_F(VelmarHardwareTest, TheBoardServesTheOnTheFlyAttributeExpertsView) {
    const auto board = makeBoard();
    OnTheFlyBoardInterface& onTheFly = *board;
    // The two codes are compared with each other, not with a constant, to show that the interface
    // gives the same answer as the waveform engine.
    EXPECT_EQ(raisedBy([&] { onTheFly.getStreamingSpaceAvailable("wave"); }).code,
              raisedBy([&] { board->wfmEngine().getStreamingSpaceAvailable("wave"); }).code);
    onTheFly.completeSettingsUpdate();
    EXPECT_THAT(takeMethods(), ::testing::Contains(kernelMethods::applyWrittenSettings));
}

TEST_F(VelmarHardwareTest, ThePipelineDelayReadsMethod5DOfTheMasterInstance) {
    const auto board = makeBoard();
    const Method5DRecord expected = simulatedBoard::method5DRecord();
    // The master instance is asked for by the ID its engine reports, while the later reading
    // passes instance 1 directly. Both are compared with the same expected record.
    const DriverMethod5DValues reading = board->readConnectorDelay(board->wfmEngine().getMasterInstanceId());
    EXPECT_EQ(reading.fixedPointBits, expected.fixedPoint.bits);
    EXPECT_EQ(reading.fixedPointValue, expected.fixedPoint.toDouble());
    EXPECT_EQ(board->readConnectorDelay(1).value2, expected.value2);
    EXPECT_TRUE(board->hasCapability1());
}

TEST_F(VelmarHardwareTest, ABoardOfNoChannelIsRefusedWhereItsEnginesAreBuilt) {
    // The fixture's channel list is emptied before the board is built, and the error comes out of
    // the construction itself.
    channels.clear();
    EXPECT_EQ(raisedBy([&] { makeBoard(); }).code, qxtest::kErrorSoftwareFault);
}

TEST_F(VelmarHardwareTest, AnUnknownGenerationStateIsReportedAsAnUnsignedBadValue) {
    const auto board = makeBoard();
    // State 4 passes through unchanged, while 0xA5 is refused, so the reader checks the number it
    // gets and does not just cast it.
    device->modify([](SimulatedBoardState& state) { state.instances[0].reportedGenerationState = 4; });
    EXPECT_EQ(board->readMasterInstanceState(), 4u);
    device->modify([](SimulatedBoardState& state) { state.instances[0].reportedGenerationState = 0xA5; });
    const testing::Raised raised = raisedBy([&] { board->readMasterInstanceState(); });
    // The raised code is a negative signed number, so it is cast to unsigned to compare with the
    // hex constant.
    EXPECT_EQ(static_cast<std::uint32_t>(raised.code), 0xBFFA0059u);
    EXPECT_THAT(raised.detail,
                HasSubstr(R"("usage":"kUsageTypeBadValue","value":"0x000000A5","value_type":"uint32_t")"));
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
