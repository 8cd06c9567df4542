/*
 * Checks the conversion between the settings classes and the flat records of kernelSettingBlocks.
 * The channel record is read back byte by byte at fixed offsets, because its layout and not just
 * its member values must hold. The oscillator block is converted to settings and back and must
 * come out equal, and the board record is compared as a whole.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "hardware/settings/KernelSettingBlocks.h"

namespace qxVelmarQXFgenPlugin::kernelSettingBlocks {
namespace {

// Copies the bytes out with memcpy, so the offset need not be aligned for Value and no aliasing
// rule is broken. Value sets how many bytes are read, so it must have the width of the field, and
// offset plus that width must stay inside the record.
template <typename Value, typename Record>
Value at(const Record& record, std::size_t offset) {
    Value value;
    std::memcpy(&value, reinterpret_cast<const std::byte*>(&record) + offset, sizeof value);
    return value;
}

TEST(KernelSettingBlocksTest, TheChannelRecordCarriesTheFrontEndAndTheFirstEngineBlockAtTheirOffsets) {
    HardwareSettings settings({0});
    ChannelAnalogSettings& analog = *settings.analog[0];
    analog.gainPath = static_cast<velmarRegMaps::nVelmarAfeCpldRegMap::tAfePathSelect>(1);
    analog.gainSettings = {.coarse = 3, .medium = 4, .fineX1 = 15, .fineX0p1 = 7};
    analog.outputEnabled = true;
    analog.offset = 0x7ff0;
    QXFgenEngineSettings& engine = settings.engine[0]->qxFgenEngineSettings;
    engine.pathSelect = {.path = 2, .frequencyListMode = 1};
    engine.unboundByte = 0x11;
    engine.waitForTrigger = 1;
    // A negative gain shows that the sign survives in the 16-bit field at offset 36, and 0x3ffff
    // needs 18 bits, so the correction offset at 40 would be cut by a 16-bit field.
    engine.digitalCorrectionSettings = {.gain = -2, .offset = 0x3ffff};
    engine.idleValue = 0x1234;
    engine.waitValue = 0x4321;
    // The rate needs 37 bits; a copy through a 32-bit value would leave 0x3456789a at offset 56.
    engine.resamplerSettings = {.sampleRate = 0x123456789a,
                                .integerSampleDuplication = 3,
                                .delay = 5,
                                .bandwidthControl = 6,
                                .integerSampleDelay = 7};
    engine.syncMasterTriggerConfig = 0x22;

    const Method42Settings record = channelRecord(analog, *settings.engine[0]);
    // Nothing above sets this byte: the 1 comes from afeFilterEnable, which is true by default.
    EXPECT_EQ(at<std::uint8_t>(record, 0), 1);
    EXPECT_EQ(at<std::uint32_t>(record, 4), 1u);
    EXPECT_EQ(at<std::uint32_t>(record, 8), 3u);
    EXPECT_EQ(at<std::uint8_t>(record, 16), 15);
    EXPECT_EQ(at<std::uint8_t>(record, 17), 7);
    EXPECT_EQ(at<std::uint8_t>(record, 20), 1);
    EXPECT_EQ(at<std::uint16_t>(record, 22), 0x7ff0);
    EXPECT_EQ(at<std::uint32_t>(record, 24), 2u);
    EXPECT_EQ(at<std::uint8_t>(record, 28), 1);
    EXPECT_EQ(at<std::uint8_t>(record, 32), 0x11);
    EXPECT_EQ(at<std::uint8_t>(record, 33), 1);
    EXPECT_EQ(at<std::int16_t>(record, 36), -2);
    EXPECT_EQ(at<std::uint32_t>(record, 40), 0x3ffffu);
    // 0x1234 here and 0x4321 at offset 50 differ, so exchanging the idle and wait values would
    // fail both lines.
    EXPECT_EQ(at<std::uint16_t>(record, 46), 0x1234);
    EXPECT_EQ(at<std::uint16_t>(record, 50), 0x4321);
    EXPECT_EQ(at<std::uint64_t>(record, 56), 0x123456789au);
    EXPECT_EQ(at<std::uint32_t>(record, 64), 3u);
    EXPECT_EQ(at<std::uint16_t>(record, 76), 7);
    EXPECT_EQ(at<std::uint8_t>(record, 80), 0x22);
    // The front-end record made on its own must equal the one embedded in the channel record, so
    // the two conversions cannot drift apart.
    EXPECT_EQ(frontEndRecord(analog), record.frontEnd);
}

TEST(KernelSettingBlocksTest, TheOscillatorBlockTravelsBothWays) {
    Method26Settings block;
    block.ncoFrequency = 0x1122334455667788;
    block.ncoPhase = 9;
    block.fallTimeScaleFactor = 10;
    // One prescale is negative and the other positive, which catches both a lost sign and an
    // exchange of fall and rise.
    block.fallTimePrescale = -3;
    block.riseTimeScaleFactor = 11;
    block.riseTimePrescale = 4;
    block.highTimeEnd = 12;
    block.fallEdgeEnd = 13;
    block.lowTimeEnd = 14;
    block.dcStdFuncValue = 15;
    block.useSineWave = 1;
    block.useDcStdFunc = 1;
    const NcoSettings settings = ncoSettings(block);
    EXPECT_TRUE(settings.useSineWave);
    // useNoise was not set in the block, so only the two flags that were set may come out true.
    EXPECT_FALSE(settings.useNoise);
    EXPECT_EQ(settings.squareWaveSettings.fallTimePrescale, -3);
    // Comparing the whole block after the round trip also covers the fields with no check of their
    // own, such as the phase and the edge ends.
    EXPECT_EQ(oscillatorBlock(settings), block);
}

TEST(KernelSettingBlocksTest, TheBoardRecordCarriesTheBoardLevelValues) {
    HardwareBoardSettings settings;
    settings.calibrationAdcEnableType = static_cast<velmarRegMaps::nVelmarRegMap::tCalibrationEnableType>(3);
    settings.phaseFrequencyDac = 0x8001;
    settings.refClockSource = static_cast<qxvelmarkbdtypes::nReferenceClock::ClockSource>(2);
    settings.voltageRefAdjust = 0x55;
    // Only one of the two power flags is set, so exchanging them would give auxPowerEnabled 1 and
    // pfiPowerEnabled 0 and fail the comparison.
    settings.pfiPowerEnabled = true;
    const Method15Settings record = boardRecord(settings);
    EXPECT_EQ(record, (Method15Settings{.calibrationAdcEnableType = 3,
                                        .phaseFrequencyDac = 0x8001,
                                        .reserved = 0,
                                        .refClockSource = 2,
                                        .voltageRefAdjust = 0x55,
                                        .auxPowerEnabled = 0,
                                        .pfiPowerEnabled = 1}));
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::kernelSettingBlocks
