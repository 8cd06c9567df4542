/*
 * Checks the generated oscillator tables: sine, quarter sine, triangle, ramps, square and noise,
 * each of 8192 words with an 18-bit two's complement sample. Fixed shapes are compared at chosen
 * words where truncation, peaks and sign changes show. The noise tables draw on one running
 * generator, so their content depends on the seed and on what was drawn before.
 */
#include "hardware/components/engine/NcoWaveformTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace qxVelmarQXFgenPlugin {
namespace {

using Buffer = std::vector<std::uint32_t>;
using Fill = void (*)(std::uint32_t*);

Buffer filled(Fill fill) {
    // Starting from all ones makes a word that was not written fail the check of the upper bits.
    Buffer buffer(kNcoTableLength, 0xFFFFFFFF);
    fill(buffer.data());
    return buffer;
}

bool upperBitsClear(const Buffer& buffer) {
    return std::all_of(buffer.begin(), buffer.end(), [](std::uint32_t word) { return (word >> 18) == 0; });
}

// Values are truncated toward zero; rounding would give 101 and 302 for the sine's words 1 and 3.
TEST(NcoWaveformTablesTest, TablesHoldTruncatedEighteenBitSamples) {
    struct Case {
        const char* name;
        Fill fill;
        std::vector<std::pair<std::size_t, std::uint32_t>> words;
    };
    // Full scale is 131071, or 0x1FFFF, and its negative is 0x20001. The triangle rises by 131071
    // / 2048 = 63.99 a word, so word 1 is 63, and word 8191 is -63, stored as 0x40000 - 63 =
    // 0x3FFC1.
    const std::vector<Case> cases = {
        {"sine", copyNcoSineTable, {{1, 100}, {3, 301}, {2048, 0x1FFFF}, {4096, 0}, {6144, 0x20001}}},
        {"quarter sine", copyNcoQuarterSineTable, {{0, 0}, {1, 25}, {8191, 131070}}},
        {"triangle", copyNcoTriangleTable, {{1, 63}, {2048, 0x1FFFF}, {6144, 0x20001}, {8191, 0x3FFC1}}},
        {"ramp up", copyNcoRampUpTable, {{1, 31}, {4095, 131039}, {4096, 0x20001}, {8191, 0x3FFE1}}},
        {"ramp down", copyNcoRampDownTable, {{1, 0x3FFE1}, {4096, 0x1FFFF}, {8191, 31}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Buffer buffer = filled(c.fill);
        EXPECT_TRUE(upperBitsClear(buffer));
        for (const auto& [index, word] : c.words)
            EXPECT_EQ(buffer[index], word) << "word " << index;
    }
}

TEST(NcoWaveformTablesTest, SquareWaveReportsTheDutyCycleItRealised) {
    Buffer buffer(kNcoTableLength);
    double realised = 0;
    generateNcoSquareTable(buffer.data(), &realised, 50);
    EXPECT_EQ(realised, 50.0);
    EXPECT_EQ(std::count(buffer.begin(), buffer.begin() + 4096, 0x1FFFFu), 4096);
    EXPECT_EQ(std::count(buffer.begin() + 4096, buffer.end(), 0x20001u), 4096);

    // 33 percent of 8192 words is 2703.36, which becomes 2703 high words, 0 to 2702, and a
    // reported duty cycle of about 32.996 percent.
    generateNcoSquareTable(buffer.data(), &realised, 33);
    EXPECT_EQ(realised, 2703 * 100.0 / 8192);
    EXPECT_EQ(buffer[2702], 0x1FFFFu);
    EXPECT_EQ(buffer[2703], 0x20001u);
    // The output for the realised value is optional, and a duty cycle of 0 leaves no high word.
    generateNcoSquareTable(buffer.data(), nullptr, 0);
    EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0x20001u), 8192);
}

TEST(NcoWaveformTablesTest, NoiseContinuesOneSequenceAndRepeatsFromASeed) {
    seedNoiseGenerator(12345);
    const Buffer first = filled(generateNcoNoiseTable);
    const Buffer second = filled(generateNcoNoiseTable);
    EXPECT_NE(first, second);
    EXPECT_TRUE(upperBitsClear(first));
    // Seeding again with the same number restarts the sequence, so the first table comes back word
    // for word.
    seedNoiseGenerator(12345);
    EXPECT_EQ(filled(generateNcoNoiseTable), first);
    for (int i = 0; i < 1000; ++i) {
        const double sample = nextNoiseSample();
        EXPECT_GE(sample, -1.0);
        EXPECT_LE(sample, 1.0);
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
