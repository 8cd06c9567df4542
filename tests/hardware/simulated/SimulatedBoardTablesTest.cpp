/*
 * Compares the simulated board's tables with expected values for each listed product code. The
 * expectations come from three base rows, which differ in memory size, delays and clock values,
 * combined with a channel count per code. One test checks the capability record against its row,
 * the other the memory geometry, which depends on the code only through the memory size. A code
 * added to kProductCodes needs a row here too, because the lookup uses at(), which throws for an
 * unknown key.
 */
#include <gtest/gtest.h>

#include <map>

#include "hardware/simulated/SimulatedBoardTables.h"
#include "tests/hardware/simulated/ProductCodes.h"

namespace qxVelmarQXFgenPlugin::simulatedBoard {
namespace {

using qxVelmarQXFgenPlugin::testing::kProductCodes;

// One row per product code, holding just the values that vary; those shared by all codes are
// written out in the tests.
struct Expected {
    std::uint32_t channels;
    bool smallMemory;
    std::uint64_t memorySize;
    // One value stands for both feature bytes 2 and 3, which are equal for each code.
    std::uint8_t featureBytes23;
    std::uint32_t delayA;
    std::uint32_t delayB;
    std::uint64_t clockValues[10];
};

// Built once on the first call and returned by reference, so looking up a row inside the loops
// costs no rebuild.
const std::map<std::uint32_t, Expected>& expectations() {
    // The leading 0 is a channel count that with() replaces before the row enters the table.
    static const Expected small6614 = {
        0,
        true,
        0x10000000,
        0,
        17000,
        15056,
        {1568000, 200000000, 94, 200000000, 0, 20000000, 10000000, 10000000, 1000000, 1000000}};
    // Same memory and same first five clock values as small6614; the feature bytes, the delays and
    // clock values 5 to 9 differ.
    static const Expected small6624 = {
        0,
        true,
        0x10000000,
        1,
        8000,
        6460,
        {1568000, 200000000, 94, 200000000, 0, 40000000, 25000000, 25000000, 5000000, 5000000}};
    // Four times the memory of the small rows: 0x40000000 against 0x10000000.
    static const Expected large = {
        0,
        false,
        0x40000000,
        1,
        3750,
        2400,
        {10, 250000000, 94, 400000000, 0, 80000000, 50000000, 30000000, 50000000, 30000000}};
    // Takes the row by value, so setting the count changes a copy and the base row can be used
    // again for another code.
    auto with = [](Expected e, std::uint32_t channels) {
        e.channels = channels;
        return e;
    };
    // 123 is outside the family and still has a row: an unknown code is expected to behave like a
    // large board with two channels.
    static const std::map<std::uint32_t, Expected> table = {
        {0x7823, with(large, 2)},     {0x7824, with(large, 2)},     {0x7892, with(large, 2)},
        {0x7893, with(large, 2)},     {0x78D5, with(small6614, 1)}, {0x78D6, with(small6614, 2)},
        {0x78D7, with(small6624, 1)}, {0x78D8, with(small6624, 2)}, {0x78D9, with(large, 1)},
        {0x78DA, with(large, 2)},     {123, with(large, 2)}};
    return table;
}

TEST(SimulatedBoardTablesTest, TheCapabilityRecordOfEveryProductCode) {
    for (const std::uint32_t code : kProductCodes) {
        // Printed in decimal, so a failure for 0x78D5 shows up as 30933.
        SCOPED_TRACE(code);
        const Expected& e = expectations().at(code);
        EXPECT_EQ(channelCount(code), e.channels);
        const BoardCapabilities c = capabilities(code);
        // All five counts must equal the channel count; a board with one channel reports 1 in
        // each.
        for (const std::uint32_t perChannel : {c.channelCount, c.ncoEngineSupport, c.wfmEngineSupport,
                                               c.fixedDacEngineSupport, c.frequencyListEngineSupport}) {
            EXPECT_EQ(perChannel, e.channels);
        }
        EXPECT_EQ(c.featureFlagA, 1u);
        EXPECT_EQ(c.featureFlagB, 1u);
        EXPECT_EQ(c.memorySize, e.memorySize);
        EXPECT_EQ(c.lockstepReferenceRate, 100000000u);
        EXPECT_EQ(c.parameterWord, 8);
        EXPECT_EQ(c.lookupTableSampleBits, 18u);
        EXPECT_EQ(c.lookupTableLength, 8192u);
        EXPECT_EQ(c.featureBytes[0], 1);
        EXPECT_EQ(c.featureBytes[1], 1);
        EXPECT_EQ(c.featureBytes[2], e.featureBytes23);
        EXPECT_EQ(c.featureBytes[3], e.featureBytes23);
        EXPECT_EQ(c.delayA, e.delayA);
        EXPECT_EQ(c.delayB, e.delayB);
        for (std::size_t i = 0; i < 10; ++i) {
            // Entry 2 is built with a format of its own, {false, 64, 40}; the nine others use
            // {false, 64, 64}.
            const FXP::Format format = i == 2 ? FXP::Format{false, 64, 40} : FXP::Format{false, 64, 64};
            EXPECT_EQ(c.clockValues[i], FXP(e.clockValues[i], format)) << "clock value " << i;
        }
    }
}

TEST(SimulatedBoardTablesTest, TheMemoryGeometryOfEveryProductCodeAndChannel) {
    for (const std::uint32_t code : kProductCodes) {
        // 0x1FF does not fit in one byte: the index comes out as 0x1FF & 0xFF = 255. No channel is
        // refused here, not even 1 on a board with one channel.
        for (const std::uint32_t channel : {0u, 1u, 0x1FFu}) {
            SCOPED_TRACE(::testing::Message() << code << " channel " << channel);
            const bool small = expectations().at(code).smallMemory;
            EXPECT_EQ(hasSmallMemory(code), small);
            const HWTraitsRecord t = generationTraits(code, channel);
            EXPECT_EQ(t.instanceIndex, channel & 0xFF);
            EXPECT_EQ(t.minimumInstructionLength, 4);
            EXPECT_EQ(t.memoryWordBits, 256);
            // Half of the memorySize in the capability record: 0x10000000 becomes 0x8000000 and
            // 0x40000000 becomes 0x20000000.
            EXPECT_EQ(t.memorySize, small ? 0x8000000u : 0x20000000u);
            EXPECT_EQ(t.maximumInstructionCount, 6144u);
            EXPECT_EQ(t.maximumPrimingWords, 517);
            EXPECT_EQ(t.sampleBits, 16);
            EXPECT_EQ(t.downloadWordBits, 32u);
            // Follows from the size and the 256-bit word, which is 32 bytes: 0x8000000 / 32 =
            // 0x400000 and 0x20000000 / 32 = 0x1000000. With 16-bit samples, 256 / 16 gives the 16
            // samples per word below.
            EXPECT_EQ(t.memoryWordCount, small ? 0x400000u : 0x1000000u);
            EXPECT_EQ(t.samplesPerMemoryWord, 16u);
            EXPECT_EQ(t.minimumWaveformLength, 4u);
            EXPECT_EQ(t.alignmentQuantum, 1u);
            EXPECT_EQ(t.furtherBytes[0], 1);
            EXPECT_EQ(t.furtherBytes[1], 0);
            EXPECT_EQ(t.furtherBytes[2], 0);
        }
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::simulatedBoard
