#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "boardInterface/KernelSettingRecords.h"

// Records that the kernel-driver methods carry in their blocks, laid out in memory exactly as on the
// wire (little-endian, natural alignment). Padding is spelled out as members that start at zero, so a
// record built by its default member initialisers holds no uninitialised byte.
namespace qxVelmarQXFgenPlugin {

// One channel's analog front end (methods 0x1B write, 0x1C read).
struct AnalogFrontEndRecord {
    std::uint8_t afeFilterEnable = 0;
    std::uint8_t reserved0[3] = {};
    std::uint32_t gainPath = 0;
    qxvelmarkbdtypes::AfeGainSettings gainSettings{};
    std::uint8_t outputEnabled = 0;
    std::uint8_t reserved1 = 0;
    std::uint16_t offset = 0;

    friend bool operator==(const AnalogFrontEndRecord&, const AnalogFrontEndRecord&) = default;
};

// Board-level settings (method 0x15).
struct Method15Settings {
    std::uint32_t calibrationAdcEnableType = 0;
    std::uint16_t phaseFrequencyDac = 0;
    std::uint16_t reserved = 0;
    std::uint32_t refClockSource = 0;
    std::uint16_t voltageRefAdjust = 0;
    std::uint8_t auxPowerEnabled = 0;
    std::uint8_t pfiPowerEnabled = 0;

    friend bool operator==(const Method15Settings&, const Method15Settings&) = default;
};

// Reference clock (methods 0x21 write, 0x22 read).
struct Method21Settings {
    std::uint16_t phaseFrequencyDac = 0;
    std::uint8_t reserved[2] = {};
    std::uint32_t refClockSource = 0;

    friend bool operator==(const Method21Settings&, const Method21Settings&) = default;
};

// Six words whose meaning is the kernel driver's (methods 0x53 read, 0x54 write).
struct Method53Settings {
    std::uint32_t values[6] = {};

    friend bool operator==(const Method53Settings&, const Method53Settings&) = default;
};

// Board identity (method 0x5A).
struct FirmwareInfo {
    std::uint16_t word0 = 0;
    std::uint16_t firmwareRevision = 0;
    std::uint32_t word4 = 0;
    std::uint64_t serialNumber = 0;

    friend bool operator==(const FirmwareInfo&, const FirmwareInfo&) = default;
};

// Room of each of the board's three nonvolatile areas (self-calibration, external calibration, user
// data): no blob size the board reports (methods 0x0A, 0x0E, 0x12) can exceed it.
inline constexpr std::uint32_t kNonvolatileAreaBytes = 0x10000;

// Bytes of a simulated board's EEPROM: the kernel driver refuses a transfer past its end before it touches
// the caller's buffer.
inline constexpr std::uint32_t kSimulatedEepromBytes = 0x1000;

// Calibration information as the kernel driver answers it (method 0x05): whole seconds since
// 1904-01-01 UTC and a temperature in tenths of a degree.
struct Method05Record {
    std::int64_t firstSeconds = 0;
    std::int32_t temperatureTenths = 0;
    std::uint32_t reserved = 0;
    std::int64_t secondSeconds = 0;
    std::int64_t thirdSeconds = 0;

    friend bool operator==(const Method05Record&, const Method05Record&) = default;
};

// Two words whose meaning is the kernel driver's (method 0x51).
struct Method51Words {
    std::uint64_t word0 = 0;
    std::uint64_t word1 = 0;

    friend bool operator==(const Method51Words&, const Method51Words&) = default;
};

// A generation instance's oscillator block (method 0x26).
struct Method26Settings {
    std::uint64_t ncoFrequency = 0;
    std::uint32_t ncoPhase = 0;
    std::uint8_t reserved0[4] = {};
    std::uint32_t fallTimeScaleFactor = 0;
    std::int8_t fallTimePrescale = 0;
    std::uint8_t reserved1[3] = {};
    std::uint32_t riseTimeScaleFactor = 0;
    std::int8_t riseTimePrescale = 0;
    std::uint8_t reserved2[3] = {};
    std::uint64_t highTimeEnd = 0;
    std::uint64_t fallEdgeEnd = 0;
    std::uint64_t lowTimeEnd = 0;
    std::uint32_t dcStdFuncValue = 0;
    std::uint8_t useSquareWave = 0;
    std::uint8_t useSineWave = 0;
    std::uint8_t useNoise = 0;
    std::uint8_t useDcStdFunc = 0;

    friend bool operator==(const Method26Settings&, const Method26Settings&) = default;
};

// A generation instance's first engine block: path, idle and wait values, resampler.
struct EngineSettingsBlock {
    qxvelmarkbdtypes::FpgaPathSelectSettings pathSelect{};
    std::uint8_t unboundByte = 0;
    std::uint8_t waitForTrigger = 0;
    std::uint8_t reserved0[2] = {};
    qxvelmarkbdtypes::DigitalCorrectionSettings digitalCorrectionSettings{};
    std::uint8_t jumpToIdleValue = 0;
    std::uint8_t reserved1 = 0;
    std::uint16_t idleValue = 0;
    std::uint8_t jumpToWaitValue = 0;
    std::uint8_t reserved2 = 0;
    std::uint16_t waitValue = 0;
    std::uint8_t reserved3[4] = {};
    std::uint64_t sampleRate = 0;
    std::uint32_t integerSampleDuplication = 0;
    std::uint32_t delay = 0;
    std::uint32_t bandwidthControl = 0;
    std::uint16_t integerSampleDelay = 0;
    std::uint8_t reserved4[2] = {};
    std::uint8_t syncMasterTriggerConfig = 0;
    std::uint8_t reserved5[7] = {};

    friend bool operator==(const EngineSettingsBlock&, const EngineSettingsBlock&) = default;
};

// One channel's whole record (method 0x42): front end, then the first engine block.
struct Method42Settings {
    AnalogFrontEndRecord frontEnd{};
    EngineSettingsBlock engine{};

    friend bool operator==(const Method42Settings&, const Method42Settings&) = default;
};

// Four values whose meaning is the kernel driver's (method 0x47).
struct Method47Settings {
    std::uint64_t value = 0;
    std::uint64_t value2 = 0;
    std::uint32_t value3 = 0;
    std::uint16_t value4 = 0;
    std::uint8_t reserved[2] = {};

    friend bool operator==(const Method47Settings&, const Method47Settings&) = default;
};

// The board's description of one generation instance (method 0x36); the generation library's
// hardware traits in their wire form.
struct HWTraitsRecord {
    std::uint8_t instanceIndex = 0;
    std::uint8_t minimumInstructionLength = 0;
    std::uint16_t memoryWordBits = 0;
    std::uint8_t reserved0[4] = {};
    std::uint64_t memorySize = 0;
    std::uint32_t maximumInstructionCount = 0;
    std::uint16_t maximumPrimingWords = 0;
    std::uint8_t sampleBits = 0;
    std::uint8_t reserved1 = 0;
    std::uint32_t downloadWordBits = 0;
    std::uint32_t memoryWordCount = 0;
    std::uint32_t samplesPerMemoryWord = 0;
    std::uint32_t minimumWaveformLength = 0;
    std::uint32_t alignmentQuantum = 0;
    std::uint8_t furtherBytes[3] = {};
    std::uint8_t reserved2 = 0;

    friend bool operator==(const HWTraitsRecord&, const HWTraitsRecord&) = default;
};

// The generation settings as the board takes them (method 0x37).
struct GenerationSettingsBlock {
    std::uint16_t marginA = 0;
    std::uint16_t marginB = 0;
    std::uint32_t primingWords = 0;
    std::uint8_t streamingEnabled = 0;
    std::uint8_t reserved[3] = {};
    std::uint32_t streamStartWord = 0;
    std::uint32_t streamEndWord = 0;
    std::uint32_t marginSum = 0;
    std::uint32_t marginSum2 = 0;
    std::uint32_t streamConstant = 0;
    std::uint32_t streamWrittenEndWord = 0;

    friend bool operator==(const GenerationSettingsBlock&, const GenerationSettingsBlock&) = default;
};

// The part of a host-to-board transfer request that the board sees (method 0x3E): 44 bytes of fields,
// padded to the record's alignment.
struct TransferRequestBlock {
    std::uint64_t memoryAddress = 0;
    std::uint32_t wordCount = 0;
    std::uint8_t isWaveformData = 0;
    std::uint8_t reserved0[3] = {};
    std::uint64_t leadingPadBytes = 0;
    std::uint64_t trailingPadBytes = 0;
    std::uint64_t totalBytes = 0;
    std::uint32_t instructionCount = 0;
    std::uint32_t reserved1 = 0;

    friend bool operator==(const TransferRequestBlock&, const TransferRequestBlock&) = default;
};

static_assert(sizeof(AnalogFrontEndRecord) == 24 && alignof(AnalogFrontEndRecord) == 4);
static_assert(offsetof(AnalogFrontEndRecord, gainPath) == 4);
static_assert(offsetof(AnalogFrontEndRecord, gainSettings) == 8);
static_assert(offsetof(AnalogFrontEndRecord, outputEnabled) == 20);
static_assert(offsetof(AnalogFrontEndRecord, offset) == 22);

static_assert(sizeof(Method15Settings) == 16);
static_assert(offsetof(Method15Settings, phaseFrequencyDac) == 4);
static_assert(offsetof(Method15Settings, refClockSource) == 8);
static_assert(offsetof(Method15Settings, voltageRefAdjust) == 12);
static_assert(offsetof(Method15Settings, auxPowerEnabled) == 14);
static_assert(offsetof(Method15Settings, pfiPowerEnabled) == 15);

static_assert(sizeof(Method21Settings) == 8);
static_assert(offsetof(Method21Settings, refClockSource) == 4);
static_assert(sizeof(Method53Settings) == 24);

static_assert(sizeof(FirmwareInfo) == 16 && alignof(FirmwareInfo) == 8);
static_assert(offsetof(FirmwareInfo, firmwareRevision) == 2);
static_assert(offsetof(FirmwareInfo, word4) == 4);
static_assert(offsetof(FirmwareInfo, serialNumber) == 8);

static_assert(sizeof(Method05Record) == 32);
static_assert(offsetof(Method05Record, temperatureTenths) == 8);
static_assert(offsetof(Method05Record, secondSeconds) == 16);
static_assert(offsetof(Method05Record, thirdSeconds) == 24);

static_assert(sizeof(Method51Words) == 16 && alignof(Method51Words) == 8);

static_assert(sizeof(Method26Settings) == 64 && alignof(Method26Settings) == 8);
static_assert(offsetof(Method26Settings, ncoPhase) == 8);
static_assert(offsetof(Method26Settings, fallTimeScaleFactor) == 16);
static_assert(offsetof(Method26Settings, fallTimePrescale) == 20);
static_assert(offsetof(Method26Settings, riseTimeScaleFactor) == 24);
static_assert(offsetof(Method26Settings, riseTimePrescale) == 28);
static_assert(offsetof(Method26Settings, highTimeEnd) == 32);
static_assert(offsetof(Method26Settings, fallEdgeEnd) == 40);
static_assert(offsetof(Method26Settings, lowTimeEnd) == 48);
static_assert(offsetof(Method26Settings, dcStdFuncValue) == 56);
static_assert(offsetof(Method26Settings, useSquareWave) == 60);
static_assert(offsetof(Method26Settings, useDcStdFunc) == 63);

static_assert(sizeof(EngineSettingsBlock) == 64 && alignof(EngineSettingsBlock) == 8);
static_assert(offsetof(EngineSettingsBlock, unboundByte) == 8);
static_assert(offsetof(EngineSettingsBlock, waitForTrigger) == 9);
static_assert(offsetof(EngineSettingsBlock, digitalCorrectionSettings) == 12);
static_assert(offsetof(EngineSettingsBlock, jumpToIdleValue) == 20);
static_assert(offsetof(EngineSettingsBlock, idleValue) == 22);
static_assert(offsetof(EngineSettingsBlock, jumpToWaitValue) == 24);
static_assert(offsetof(EngineSettingsBlock, waitValue) == 26);
static_assert(offsetof(EngineSettingsBlock, sampleRate) == 32);
static_assert(offsetof(EngineSettingsBlock, integerSampleDuplication) == 40);
static_assert(offsetof(EngineSettingsBlock, delay) == 44);
static_assert(offsetof(EngineSettingsBlock, bandwidthControl) == 48);
static_assert(offsetof(EngineSettingsBlock, integerSampleDelay) == 52);
static_assert(offsetof(EngineSettingsBlock, syncMasterTriggerConfig) == 56);

static_assert(sizeof(Method42Settings) == 88);
static_assert(offsetof(Method42Settings, engine) == 24);

static_assert(sizeof(Method47Settings) == 24);
static_assert(offsetof(Method47Settings, value2) == 8);
static_assert(offsetof(Method47Settings, value3) == 16);
static_assert(offsetof(Method47Settings, value4) == 20);

static_assert(sizeof(HWTraitsRecord) == 48 && alignof(HWTraitsRecord) == 8);
static_assert(offsetof(HWTraitsRecord, minimumInstructionLength) == 1);
static_assert(offsetof(HWTraitsRecord, memoryWordBits) == 2);
static_assert(offsetof(HWTraitsRecord, memorySize) == 8);
static_assert(offsetof(HWTraitsRecord, maximumInstructionCount) == 16);
static_assert(offsetof(HWTraitsRecord, maximumPrimingWords) == 20);
static_assert(offsetof(HWTraitsRecord, sampleBits) == 22);
static_assert(offsetof(HWTraitsRecord, downloadWordBits) == 24);
static_assert(offsetof(HWTraitsRecord, memoryWordCount) == 28);
static_assert(offsetof(HWTraitsRecord, samplesPerMemoryWord) == 32);
static_assert(offsetof(HWTraitsRecord, minimumWaveformLength) == 36);
static_assert(offsetof(HWTraitsRecord, alignmentQuantum) == 40);
static_assert(offsetof(HWTraitsRecord, furtherBytes) == 44);

static_assert(sizeof(GenerationSettingsBlock) == 36 && alignof(GenerationSettingsBlock) == 4);
static_assert(offsetof(GenerationSettingsBlock, marginB) == 2);
static_assert(offsetof(GenerationSettingsBlock, primingWords) == 4);
static_assert(offsetof(GenerationSettingsBlock, streamingEnabled) == 8);
static_assert(offsetof(GenerationSettingsBlock, streamStartWord) == 12);
static_assert(offsetof(GenerationSettingsBlock, streamEndWord) == 16);
static_assert(offsetof(GenerationSettingsBlock, marginSum) == 20);
static_assert(offsetof(GenerationSettingsBlock, marginSum2) == 24);
static_assert(offsetof(GenerationSettingsBlock, streamConstant) == 28);
static_assert(offsetof(GenerationSettingsBlock, streamWrittenEndWord) == 32);

static_assert(sizeof(TransferRequestBlock) == 48 && alignof(TransferRequestBlock) == 8);
static_assert(offsetof(TransferRequestBlock, wordCount) == 8);
static_assert(offsetof(TransferRequestBlock, isWaveformData) == 12);
static_assert(offsetof(TransferRequestBlock, leadingPadBytes) == 16);
static_assert(offsetof(TransferRequestBlock, trailingPadBytes) == 24);
static_assert(offsetof(TransferRequestBlock, totalBytes) == 32);
static_assert(offsetof(TransferRequestBlock, instructionCount) == 40);

static_assert(std::has_unique_object_representations_v<AnalogFrontEndRecord>);
static_assert(std::has_unique_object_representations_v<Method15Settings>);
static_assert(std::has_unique_object_representations_v<Method21Settings>);
static_assert(std::has_unique_object_representations_v<Method53Settings>);
static_assert(std::has_unique_object_representations_v<FirmwareInfo>);
static_assert(std::has_unique_object_representations_v<Method05Record>);
static_assert(std::has_unique_object_representations_v<Method51Words>);
static_assert(std::has_unique_object_representations_v<Method26Settings>);
static_assert(std::has_unique_object_representations_v<EngineSettingsBlock>);
static_assert(std::has_unique_object_representations_v<Method42Settings>);
static_assert(std::has_unique_object_representations_v<Method47Settings>);
static_assert(std::has_unique_object_representations_v<HWTraitsRecord>);
static_assert(std::has_unique_object_representations_v<GenerationSettingsBlock>);
static_assert(std::has_unique_object_representations_v<TransferRequestBlock>);

}  // namespace qxVelmarQXFgenPlugin
