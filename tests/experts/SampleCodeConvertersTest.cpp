/*
 * Checks the conversion of floating-point samples to 16-bit codes, and the copying of codes out of
 * interleaved buffers, against slow element-by-element answers. plainRule is the yardstick for the
 * conversions: the scalar form and both block forms, one writing 16-bit codes and one 32-bit
 * words, must agree with it. The copy and split tests compare with direct indexing. The strided,
 * copy and split tests put a known pattern one element past the requested count, so that an extra
 * write shows.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "experts/SampleCodeConverters.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// Both limits lie a relative 1e-9 outside the code range, so -1.0000000005 still counts as in
// range.
constexpr double kLower = -1 * 1.000000001;
const double kUpper = 32767.0 / 32768.0 * 1.000000001;

// The rule as written, with its branches and floor: what the fast forms must reproduce code for code.
std::int16_t plainRule(double x) {
    // NaN fails both comparisons and so falls through to the last return, giving -32768. In range,
    // adding 0.5 and flooring rounds halves upwards: 1/65536 gives floor(1.0) = 1, and -1/65536
    // gives floor(0.0) = 0.
    if (kLower <= x && x <= kUpper)
        return static_cast<std::int16_t>(std::floor(x * 32768 + 0.5));
    if (x > kUpper)
        return static_cast<std::int16_t>(std::floor(32768 * kUpper + 0.5));
    return -32768;
}

TEST(SampleCodeConvertersTest, TheReferenceLimitsAreTheDocumentedBitPatterns) {
    // Comparing bits pins the exact rounding of the constant expressions; a limit off by one ulp
    // would move the boundary that the one-ulp test below probes.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(kLower), 0xBFF000000044B830u);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(kUpper), 0x3FEFFFC000896F4Du);
}

struct Case {
    double sample;
    std::int16_t code;
};

TEST(SampleCodeConvertersTest, FullScaleHalfStepsAndSaturation) {
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {1.0, 32767},
        {-1.0, -32768},
        {0.0, 0},
        {0.5, 16384},
        {-0.5, -16384},
        {32767.0 / 32768, 32767},
        {1.5, 32767},
        {inf, 32767},
        {-1.5, -32768},
        {-inf, -32768},
        {std::numeric_limits<double>::quiet_NaN(), -32768},
        {-std::numeric_limits<double>::quiet_NaN(), -32768},
        {-1.0000000005, -32768},
        {32767.0 / 32768 + 5e-10, 32767},
        {1.0 / 65536, 1},
        {-1.0 / 65536, 0},
        {std::numeric_limits<double>::denorm_min(), 0},
        {-std::numeric_limits<double>::denorm_min(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(convertToQ15DacCode(&c.sample), c.code) << c.sample;
        // The yardstick is held to the same table, since the later comparisons rest on it.
        EXPECT_EQ(plainRule(c.sample), c.code) << c.sample;
    }
}

// Every half-code step (k - 0.5) / 32768 from below the lowest to above the highest code, and the two
// limits, each with its neighbours one ulp away.
std::vector<double> samplesAroundEveryStep() {
    std::vector<double> steps;
    // These are 65539 steps; with the two limits and three samples for each that makes 196623
    // samples. For k = 1 the step is 1/65536, where the code changes from 0 to 1.
    for (int k = -32769; k <= 32769; ++k)
        steps.push_back((k - 0.5) / 32768);
    steps.push_back(kLower);
    steps.push_back(kUpper);
    std::vector<double> samples;
    for (double step : steps) {
        // The steps lie between -2 and 2, so these targets give the next double below and above.
        samples.push_back(std::nextafter(step, -2.0));
        samples.push_back(step);
        samples.push_back(std::nextafter(step, 2.0));
    }
    return samples;
}

TEST(SampleCodeConvertersTest, EveryFormMatchesThePlainRuleOneUlpAroundEveryHalfStep) {
    const std::vector<double> samples = samplesAroundEveryStep();
    std::vector<std::int16_t> codes(samples.size());
    std::vector<std::uint32_t> words(samples.size());
    convertToQ15DacCodes(samples.data(), 1, samples.size(), codes.data());
    convertToQ15DacCodes(samples.data(), 1, samples.size(), words.data());
    std::size_t mismatches = 0;
    // Stops after ten mismatches, so a broken form does not flood the output with thousands of
    // failures.
    for (std::size_t k = 0; k < samples.size() && mismatches < 10; ++k) {
        const std::int16_t expected = plainRule(samples[k]);
        const bool same = convertToQ15DacCode(&samples[k]) == expected && codes[k] == expected &&
                          words[k] == static_cast<std::uint32_t>(expected);
        mismatches += same ? 0 : 1;
        EXPECT_TRUE(same) << std::hexfloat << samples[k] << " gives " << codes[k] << ", not " << expected;
    }
}

TEST(SampleCodeConvertersTest, StridedBlocksConvertOneChannelOfInterleavedInputIncludingTheTail) {
    std::vector<double> interleaved;
    // Only the middle of three channels carries the ramp, from -0.9375 to 0.9375. The others hold
    // 99.0, which saturates to 32767, a code the ramp never yields, so reading the wrong channel
    // shows.
    for (int k = 0; k < 3 * 11; ++k)
        interleaved.push_back(k % 3 == 1 ? -1.0 + k / 16.0 : 99.0);
    for (std::size_t count : {0u, 1u, 4u, 7u, 11u}) {
        std::vector<std::int16_t> codes(count + 1, 0x5A5A);
        std::vector<std::uint32_t> words(count + 1, 0x5A5A5A5A);
        convertToQ15DacCodes(interleaved.data() + 1, 3, count, codes.data());
        convertToQ15DacCodes(interleaved.data() + 1, 3, count, words.data());
        for (std::size_t k = 0; k < count; ++k) {
            const std::int16_t expected = plainRule(interleaved[1 + 3 * k]);
            EXPECT_EQ(codes[k], expected) << count << " samples, sample " << k;
            EXPECT_EQ(words[k], static_cast<std::uint32_t>(expected)) << count << " samples, sample " << k;
        }
        EXPECT_EQ(codes[count], 0x5A5A) << "wrote past " << count << " codes";
        EXPECT_EQ(words[count], 0x5A5A5A5Au) << "wrote past " << count << " words";
    }
}

TEST(SampleCodeConvertersTest, NegativeCodesAreSignExtendedInto32BitWords) {
    // The codes are -2, -32768 and 8192; in a word the upper 16 bits repeat the sign of the code.
    const double samples[] = {-2.0 / 32768, -1.0, 0.25};
    std::uint32_t words[3] = {};
    convertToQ15DacCodes(samples, 1, 3, words);
    EXPECT_EQ(words[0], 0xFFFFFFFEu);
    EXPECT_EQ(words[1], 0xFFFF8000u);
    EXPECT_EQ(words[2], 8192u);
}

// Each input holds exactly the codes read, so that a read past the last one is an overflow the sanitizer
// reports; counts around both vector widths leave every tail length.
TEST(SampleCodeConvertersTest, ChannelCodesOfInterleavedSixteenBitInputMatchOneByOneCopies) {
    for (std::size_t stride : {1u, 2u, 3u}) {
        for (std::size_t count : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 18u, 31u, 33u, 100u}) {
            // The last code read sits at (count - 1) * stride, so 7 codes at stride 3 need 19
            // elements. Zero is treated apart because count - 1 would wrap around.
            std::vector<std::int16_t> input(count == 0 ? 0 : (count - 1) * stride + 1);
            // Neighbours differ in sign, starting with -32768, 32756, -32694, so a code taken one
            // position off is noticed.
            for (std::size_t k = 0; k < input.size(); ++k)
                input[k] = static_cast<std::int16_t>(k % 2 == 0 ? -32768 + 37 * k : 32767 - 11 * k);
            std::vector<std::int16_t> codes(count + 1, 0x5A5A);
            copyChannelCodes(input.data(), stride, count, codes.data());
            for (std::size_t k = 0; k < count; ++k)
                EXPECT_EQ(codes[k], input[k * stride])
                    << "stride " << stride << ", code " << k << " of " << count;
            EXPECT_EQ(codes[count], 0x5A5A) << "stride " << stride << ": wrote past " << count << " codes";
        }
    }
}

TEST(SampleCodeConvertersTest, BothChannelsOfInterleavedCodesSplitInOnePassAsOneByOne) {
    for (std::size_t count : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 31u, 33u, 100u}) {
        std::vector<std::int16_t> input(2 * count);
        // A period of three over pairs puts the negative values by turns in the first and second
        // channel: positions 0, 3 and 6 belong to first, second and first.
        for (std::size_t k = 0; k < input.size(); ++k)
            input[k] = static_cast<std::int16_t>(k % 3 == 0 ? -32768 + 37 * k : 32767 - 11 * k);
        std::vector<std::int16_t> first(count + 1, 0x5A5A), second(count + 1, 0x5A5A);
        splitCodePairs(input.data(), count, first.data(), second.data());
        for (std::size_t k = 0; k < count; ++k) {
            EXPECT_EQ(first[k], input[2 * k]) << "pair " << k << " of " << count;
            EXPECT_EQ(second[k], input[2 * k + 1]) << "pair " << k << " of " << count;
        }
        EXPECT_EQ(first[count], 0x5A5A) << "wrote past " << count << " codes";
        EXPECT_EQ(second[count], 0x5A5A) << "wrote past " << count << " codes";
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
