/*
 * Builds a simulated board's description of itself from its product code alone. The codes are
 * sorted in three ways: a bit mask gives the channel count, a range test picks the memory
 * geometry, and a column choice picks the remaining capability values. The capability record joins
 * constants with the channel count and the chosen column, while the generation traits depend on
 * the range test and the channel.
 */
#include "hardware/simulated/SimulatedBoardTables.h"

#include <array>
#include <cstddef>

namespace qxVelmarQXFgenPlugin::simulatedBoard {
namespace {

constexpr std::uint32_t kFirstModelCode = 0x78D5;
constexpr std::uint32_t kLastModelCode = 0x78DA;
// Bit (code - 0x78D5) set: a one-channel model (0x78D5, 0x78D7, 0x78D9).
constexpr std::uint32_t kOneChannelMask = 0x15;
constexpr std::uint32_t kLastSmallMemoryCode = 0x78D8;

// One column of the capability table: what differs between the groups of product codes.
struct CapabilityColumn {
    std::uint64_t memorySize;
    std::uint8_t featureBytes23;
    std::uint32_t delayA;
    std::uint32_t delayB;
    std::array<std::uint64_t, BoardCapabilities::kClockValueCount> clockValues;
};

// Columns: 0x78D5 and 0x78D6; 0x78D7 and 0x78D8; every other code. The clock value at index 2 is raw 94
// in its own format, below.
constexpr std::array<CapabilityColumn, 3> kColumns = {{
    {0x10000000,
     0,
     17000,
     15056,
     {1568000, 200000000, 94, 200000000, 0, 20000000, 10000000, 10000000, 1000000, 1000000}},
    {0x10000000,
     1,
     8000,
     6460,
     {1568000, 200000000, 94, 200000000, 0, 40000000, 25000000, 25000000, 5000000, 5000000}},
    {0x40000000,
     1,
     3750,
     2400,
     {10, 250000000, 94, 400000000, 0, 80000000, 50000000, 30000000, 50000000, 30000000}},
}};
constexpr std::size_t kFractionalClockValue = 2;
constexpr FXP::Format kIntegerFormat{false, 64, 64};
constexpr FXP::Format kFractionalFormat{false, 64, 40};

const CapabilityColumn& columnFor(std::uint32_t productCode) {
    if (productCode == 0x78D5 || productCode == 0x78D6)
        return kColumns[0];
    // These two pairs must stay in step with the range in hasSmallMemory: 0x78D5 to 0x78D8 get
    // memory size 0x10000000 here and the small geometry there.
    if (productCode == 0x78D7 || productCode == 0x78D8)
        return kColumns[1];
    return kColumns[2];
}

}  // namespace

std::uint32_t channelCount(std::uint32_t productCode) {
    const bool isModel = productCode >= kFirstModelCode && productCode <= kLastModelCode;
    // The range test guards the shift, since a distance of 32 or more would be undefined. Code
    // 0x78D7 shifts by 2, 0x15 >> 2 is 5 and its low bit is set, so one channel; 0x78D8 gives 0x15
    // >> 3 = 2, so two.
    return isModel && ((kOneChannelMask >> (productCode - kFirstModelCode)) & 1) != 0 ? 1 : 2;
}

bool hasSmallMemory(std::uint32_t productCode) {
    return productCode >= kFirstModelCode && productCode <= kLastSmallMemoryCode;
}

BoardCapabilities capabilities(std::uint32_t productCode) {
    const CapabilityColumn& column = columnFor(productCode);
    const std::uint32_t channels = channelCount(productCode);
    BoardCapabilities c;
    c.channelCount = channels;
    c.ncoEngineSupport = channels;
    c.wfmEngineSupport = channels;
    c.fixedDacEngineSupport = channels;
    c.frequencyListEngineSupport = channels;
    c.featureFlagA = 1;
    c.featureFlagB = 1;
    c.memorySize = column.memorySize;
    c.lockstepReferenceRate = 100000000;
    c.parameterWord = 8;
    c.lookupTableSampleBits = 18;
    c.lookupTableLength = 8192;
    c.featureBytes[0] = 1;
    c.featureBytes[1] = 1;
    c.featureBytes[2] = column.featureBytes23;
    c.featureBytes[3] = column.featureBytes23;
    c.delayA = column.delayA;
    c.delayB = column.delayB;
    // A raw number means nothing without its format. If the clock values are reordered,
    // kFractionalClockValue must move with the entry that it marks.
    for (std::size_t i = 0; i < column.clockValues.size(); ++i) {
        c.clockValues[i] =
            FXP(column.clockValues[i], i == kFractionalClockValue ? kFractionalFormat : kIntegerFormat);
    }
    return c;
}

HWTraitsRecord generationTraits(std::uint32_t productCode, std::uint32_t channel) {
    const bool small = hasSmallMemory(productCode);
    HWTraitsRecord t;
    t.instanceIndex = static_cast<std::uint8_t>(channel);
    t.minimumInstructionLength = 4;
    t.memoryWordBits = 256;
    t.memorySize = small ? 0x8000000 : 0x20000000;
    t.maximumInstructionCount = 6144;
    t.maximumPrimingWords = 517;
    t.sampleBits = 16;
    t.downloadWordBits = 32;
    // Must agree with the size above: 0x400000 words of 32 bytes make 0x8000000, and 0x1000000
    // words make 0x20000000. Likewise 256 bits per word over 16 bits per sample give the 16 below.
    t.memoryWordCount = small ? 0x400000 : 0x1000000;
    t.samplesPerMemoryWord = 16;
    t.minimumWaveformLength = 4;
    t.alignmentQuantum = 1;
    t.furtherBytes[0] = 1;
    return t;
}

Method5DRecord method5DRecord() {
    return Method5DRecord{};
}

}  // namespace qxVelmarQXFgenPlugin::simulatedBoard
