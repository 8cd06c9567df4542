/*
 * Turns the caller's samples (16-bit codes, 32-bit integers or doubles) into the device words of
 * each channel and compares the result with known codes or with the plain converters. Wrappers
 * built over one interleaved buffer are read through `convertRange`, alone or as a group that
 * fills the channels together. `StagedSampleCodes` converts doubles ahead of time and lends its
 * memory to wrappers, so it has to be staged before they are made and kept while they are read.
 * The range scan is tested by itself at the end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "experts/SampleCodeConverters.h"
#include "session/DataWrapperFactory.h"
#include "session/NormalisedSampleScan.h"
#include "session/StagedSampleCodes.h"
#include "tests/experts/RaisedCode.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// What the download receives from a converting wrapper: every device word of the channel.
template <typename Out>
std::vector<Out> convertedWords(DataWrapperInstanceBasedInterface& wrapper) {
    // The 0x5A5A fill makes a word that the conversion left unwritten show up in the comparison.
    std::vector<Out> words(wrapper.elementCount(), Out{0x5A5A});
    // Both the length and the offset are in bytes, with the length first; here they span the whole
    // channel from its first word.
    wrapper.convertRange(words.size() * sizeof(Out), 0, reinterpret_cast<unsigned char*>(words.data()));
    return words;
}

TEST(DataWrapperTest, DoublesBecomeQ15CodesInBothWordWidths) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> samples{1.0, -1.0, -1.0000000005, 0.5, nan, 1.5, -2.0, 0.0};
    // A sample is scaled by 32768 and held within the 16-bit range: 0.5 gives 16384, while 1.0
    // would give 32768 and becomes 32767. NaN gives the lowest code.
    const std::vector<std::int16_t> codes{32767, -32768, -32768, 16384, -32768, 32767, -32768, 0};
    const DataWrapperList narrow = makeDataWrappers<double>({0}, 16, samples.data(), samples.size());
    ASSERT_EQ(narrow.size(), 1u);
    EXPECT_TRUE(narrow[0]->needsConversion());
    // A converting wrapper has no finished device words to point to, so callers must check
    // `needsConversion` before using the pointer.
    EXPECT_EQ(narrow[0]->dataPointerAt(0), nullptr);
    EXPECT_THAT(convertedWords<std::int16_t>(*narrow[0]), ElementsAreArray(codes));

    const DataWrapperList wide = makeDataWrappers<double>({0}, 32, samples.data(), samples.size());
    // A 32-bit word carries the same code with its sign extended, so -32768 becomes 0xFFFF8000.
    std::vector<std::uint32_t> extended;
    for (const std::int16_t code : codes)
        extended.push_back(static_cast<std::uint32_t>(static_cast<std::int32_t>(code)));
    EXPECT_THAT(convertedWords<std::uint32_t>(*wide[0]), ElementsAreArray(extended));
}

TEST(DataWrapperTest, IntegerSamplesKeepTheirLowHalfSignExtendedWhenConverted) {
    // The upper half of 0x00018000 is dropped and bit 15 of the rest, 0x8000, is taken as the
    // sign, which gives 0xFFFF8000.
    const std::vector<std::int32_t> values{0x00018000, -2, 0x7FFF};
    // Two channels make the 32-bit write a converting one.
    const std::vector<std::int32_t> interleaved{values[0], 0, values[1], 0, values[2], 0};
    const DataWrapperList wrappers = makeDataWrappers<std::int32_t>({0, 1}, 32, interleaved.data(), 6);
    EXPECT_THAT(convertedWords<std::uint32_t>(*wrappers[0]), ElementsAre(0xFFFF8000u, 0xFFFFFFFEu, 0x7FFFu));

    // A single channel converts too when the sample width differs from the board's word width.
    const std::vector<std::int16_t> codes{-2, 5};
    const DataWrapperList widened = makeDataWrappers<std::int16_t>({0}, 32, codes.data(), codes.size());
    EXPECT_THAT(convertedWords<std::uint32_t>(*widened[0]), ElementsAre(0xFFFFFFFEu, 5u));
}

TEST(DataWrapperTest, AOneChannelWriteOfTheBoardsWordWidthIsTheCallersBufferItself) {
    const std::vector<std::int16_t> codes{1, 2, 3};
    const DataWrapperList narrow = makeDataWrappers<std::int16_t>({1}, 16, codes.data(), codes.size());
    ASSERT_EQ(narrow.size(), 1u);
    EXPECT_FALSE(narrow[0]->needsConversion());
    // The argument is a byte offset, so 2 points at the second code and not at the third.
    EXPECT_EQ(narrow[0]->dataPointerAt(2), reinterpret_cast<const unsigned char*>(codes.data()) + 2);
    EXPECT_EQ(narrow[0]->instanceIndex(), 1u);
    EXPECT_EQ(narrow[0]->elementCount(), 3u);

    // Nothing is cut to 16 bits on this path: the pointer is the caller's own, so the board is
    // offered 0x12345678 as it stands.
    const std::vector<std::int32_t> words{0x12345678};
    const DataWrapperList wide = makeDataWrappers<std::int32_t>({0}, 32, words.data(), 1);
    EXPECT_FALSE(wide[0]->needsConversion());
    EXPECT_EQ(wide[0]->dataPointerAt(0), reinterpret_cast<const unsigned char*>(words.data()));
}

TEST(DataWrapperTest, InterleavedSamplesAreSharedAmongTheChannelsInListOrder) {
    const std::vector<std::int16_t> samples{0, 1, 2, 3, 4, 5, 6, 7};
    // The position in the list decides which samples a channel gets, not its index: channel 1 is
    // named first and takes samples 0, 2, 4 and 6.
    const DataWrapperList wrappers = makeDataWrappers<std::int16_t>({1, 0}, 16, samples.data(), 8);
    ASSERT_EQ(wrappers.size(), 2u);
    EXPECT_EQ(wrappers[0]->instanceIndex(), 1u);
    EXPECT_EQ(wrappers[1]->instanceIndex(), 0u);
    EXPECT_THAT(convertedWords<std::int16_t>(*wrappers[0]), ElementsAre(0, 2, 4, 6));
    EXPECT_THAT(convertedWords<std::int16_t>(*wrappers[1]), ElementsAre(1, 3, 5, 7));

    std::unique_ptr<qxerr::Status> failure;
    // Seven samples cannot be shared evenly between two channels, so no wrappers are built and the
    // error names the sample count.
    EXPECT_EQ(test::raisedCode(
                  [&] {
                      makeDataWrappers<std::int16_t>({0, 1}, 16, samples.data(), 7);
                  },
                  failure),
              static_cast<std::int32_t>(0xBFFA2007));
    EXPECT_EQ(qxtest::orderedDataOf(*failure),
              R"([{"type":"elaboration","usage":"kFgenSameNumberOfSamplesExpected"}])");
}

// What one pass over the interleaved buffer gives each channel: the group's conversion of every channel.
template <typename Out>
std::vector<std::vector<Out>> convertedTogether(InterleavedConversionInterface& group, std::uint64_t count,
                                                std::uint64_t firstWord) {
    // The outer vector follows the group's channel order, and `destinations` holds one pointer per
    // channel in that same order. The vectors must not be resized once the pointers are taken.
    std::vector<std::vector<Out>> words(group.instanceIndices().size(), std::vector<Out>(count, Out{0x5A5A}));
    std::vector<unsigned char*> destinations;
    for (auto& channel : words)
        destinations.push_back(reinterpret_cast<unsigned char*>(channel.data()));
    // One length and one offset apply to all channels of the group, again in bytes of the output
    // word.
    group.convertRange(count * sizeof(Out), firstWord * sizeof(Out), destinations.data());
    return words;
}

template <typename Out, typename In>
void expectTheChannelsConvertTogetherAsEachAlone(const std::vector<std::uint32_t>& channels,
                                                 const std::vector<In>& samples) {
    SCOPED_TRACE(std::to_string(channels.size()) + " channels, " + std::to_string(8 * sizeof(In)) +
                 "-bit in, " + std::to_string(8 * sizeof(Out)) + "-bit out");
    // The output type sets the board's word width, so one helper covers both the 16-bit and the
    // 32-bit case.
    const DataWrapperList wrappers =
        makeDataWrappers<In>(channels, 8 * sizeof(Out), samples.data(), samples.size());
    // Any wrapper of the buffer leads to the group; the loop below checks that they all answer the
    // same object.
    InterleavedConversionInterface* group = wrappers.front()->interleavedConversion();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->instanceIndices(), channels);
    const std::uint64_t perChannel = wrappers.front()->elementCount();
    // Starting at word 3 checks that the offset is applied per channel: the group's result must
    // equal the single conversion from its fourth word on.
    const auto together = convertedTogether<Out>(*group, perChannel - 3, 3);
    for (std::size_t i = 0; i < wrappers.size(); ++i) {
        EXPECT_EQ(wrappers[i]->interleavedConversion(), group);
        const std::vector<Out> alone = convertedWords<Out>(*wrappers[i]);
        EXPECT_EQ(together[i], std::vector<Out>(alone.begin() + 3, alone.end())) << "channel " << i;
    }
    std::unique_ptr<qxerr::Status> failure;
    // A full channel's worth of words starting at word 1 ends one word past the last sample, and
    // the group refuses it.
    EXPECT_EQ(test::raisedCode([&] { convertedTogether<Out>(*group, perChannel, 1); }, failure),
              qxtest::kErrorSoftwareFault);
}

TEST(DataWrapperTest, TheChannelsOfOneBufferConvertTogetherAsEachConvertsAlone) {
    // Room for three channels of 40 samples; the two-channel cases use the first 80 codes.
    std::vector<std::int16_t> codes(3 * 40);
    std::vector<double> samples(2 * 40);
    // Codes at even positions climb from the lowest value and those at odd positions fall from the
    // highest, so a mix-up of two neighbouring channels changes the sign of the result.
    for (std::size_t k = 0; k < codes.size(); ++k)
        codes[k] = static_cast<std::int16_t>(k % 2 == 0 ? -32768 + 97 * k : 32767 - 13 * k);
    for (std::size_t k = 0; k < samples.size(); ++k)
        samples[k] = std::sin(0.3 * static_cast<double>(k));
    expectTheChannelsConvertTogetherAsEachAlone<std::int16_t, std::int16_t>(
        {1, 0}, {codes.begin(), codes.begin() + 80});
    expectTheChannelsConvertTogetherAsEachAlone<std::int16_t, std::int16_t>({0, 1, 2}, codes);
    expectTheChannelsConvertTogetherAsEachAlone<std::uint32_t, std::int16_t>(
        {0, 1}, {codes.begin(), codes.begin() + 80});
    expectTheChannelsConvertTogetherAsEachAlone<std::int16_t, double>({0, 1}, samples);

    // Data the caller hands over as they stand, and codes staged per channel, share no buffer.
    const DataWrapperList own = makeDataWrappers<std::int16_t>({0}, 16, codes.data(), 4);
    EXPECT_EQ(own.front()->interleavedConversion(), nullptr);
}

TEST(DataWrapperTest, ARangeIsCountedInDeviceWordBytesOverTheStridedInput) {
    std::vector<double> samples(24);
    // Sample k converts to code k, so the output shows directly which input samples were read.
    for (std::size_t k = 0; k < samples.size(); ++k)
        samples[k] = static_cast<double>(k) / 32768.0;
    const DataWrapperList wrappers = makeDataWrappers<double>({0, 1}, 16, samples.data(), samples.size());
    std::vector<std::int16_t> words(4);
    // Eight bytes at offset 4 are four 16-bit words after skipping two. Channel 0 holds 0, 2, 4,
    // 6, 8, 10 and so on, so the range begins at 4.
    wrappers[0]->convertRange(8, 4, reinterpret_cast<unsigned char*>(words.data()));
    EXPECT_THAT(words, ElementsAre(4, 6, 8, 10));
}

TEST(DataWrapperTest, ARangeBeyondTheChannelsSamplesIsRefusedBeforeAnythingIsRead) {
    const std::vector<double> samples(8, 0.25);
    const DataWrapperList wrappers = makeDataWrappers<double>({0, 1}, 32, samples.data(), samples.size());
    std::vector<std::uint32_t> words(8, 7);
    const auto destination = reinterpret_cast<unsigned char*>(words.data());
    std::unique_ptr<qxerr::Status> failure;
    // Four samples per channel: words 3 and 4 are one too many, as is any offset past the end.
    for (const auto& [bytes, offset] : std::vector<std::pair<std::uint64_t, std::uint64_t>>{
             {8, 12}, {20, 0}, {4, 20}, {0, ~std::uint64_t{0} - 3}}) {
        // A channel has 16 bytes of output here. Bytes 12 to 20, 20 bytes from the start, and
        // offset 20 all pass that end; the last case shows that a length of zero does not excuse
        // an offset near the top of the 64-bit range.
        EXPECT_EQ(test::raisedCode([&] { wrappers[1]->convertRange(bytes, offset, destination); }, failure),
                  qxtest::kErrorSoftwareFault)
            << bytes << " at " << offset;
    }
    // None of the refused calls has written to the destination.
    EXPECT_THAT(words, ::testing::Each(7u));
    // A range that ends exactly at the last word is accepted; 0.25 times 32768 is 8192.
    wrappers[1]->convertRange(16, 0, destination);
    EXPECT_EQ(words[3], 8192u);
}

TEST(DataWrapperTest, AnEmptyChannelListOrAnotherWordWidthBuildsNoWrapper) {
    const std::vector<double> samples(4, 0.0);
    std::unique_ptr<qxerr::Status> failure;
    EXPECT_EQ(test::raisedCode([&] { makeDataWrappers<double>({}, 16, samples.data(), 4); }, failure),
              qxtest::kErrorSoftwareFault);
    EXPECT_EQ(test::raisedCode([&] { makeDataWrappers<double>({0}, 8, samples.data(), 4); }, failure),
              qxtest::kErrorSoftwareFault);
}

// Three channels, so that the blocks of the pass end inside a frame of the input only where they must not.
TEST(StagedSampleCodesTest, StagesEveryChannelAsTheConverterDoesOneChannelAtATime) {
    constexpr std::uint64_t kChannels = 3;
    std::vector<double> samples(kChannels * 5000);
    for (std::size_t k = 0; k < samples.size(); ++k)
        samples[k] = std::sin(0.01 * static_cast<double>(k));
    StagedSampleCodes staged;
    // `stage` answers the total sample count when all samples are in range, otherwise the index of
    // the first bad one, so success is tested by comparing with the size.
    ASSERT_EQ(staged.stage(samples.data(), samples.size(), kChannels), samples.size());
    ASSERT_EQ(staged.samplesPerChannel(), 5000u);
    for (std::uint64_t channel = 0; channel < kChannels; ++channel) {
        std::vector<std::int16_t> expected(5000);
        // The expected codes come from the strided converter, which starts at the channel's own
        // first sample and steps over the other channels.
        convertToQ15DacCodes(samples.data() + channel, kChannels, expected.size(), expected.data());
        EXPECT_EQ(
            std::vector<std::int16_t>(staged.channelCodes(channel), staged.channelCodes(channel) + 5000),
            expected)
            << "channel " << channel;
    }
    // The last two arguments select two codes per channel from the 11th on. Channel 7 is second in
    // the list and therefore reads staged channel 1; the list's indices do not address the
    // staging.
    const DataWrapperList wide = makeStagedDataWrappers({4, 7, 9}, 32, staged, 10, 2);
    ASSERT_EQ(wide.size(), 3u);
    EXPECT_EQ(wide[1]->instanceIndex(), 7u);
    EXPECT_THAT(convertedWords<std::uint32_t>(*wide[1]),
                ElementsAre(static_cast<std::uint32_t>(staged.channelCodes(1)[10]),
                            static_cast<std::uint32_t>(staged.channelCodes(1)[11])));
    // For 16-bit words the wrapper points straight into the staged memory, so releasing or
    // restaging while it is in use would leave it with a stale pointer.
    const DataWrapperList narrow = makeStagedDataWrappers({0, 1, 2}, 16, staged, 0, 5000);
    EXPECT_FALSE(narrow[2]->needsConversion());
    EXPECT_EQ(narrow[2]->dataPointerAt(0), reinterpret_cast<const unsigned char*>(staged.channelCodes(2)));
}

// One and two channels take a wider path; the samples include rounding boundaries and the range limits,
// and the channels end between the steps of that path; a sample beyond the limits or NaN is refused.
TEST(StagedSampleCodesTest, OneOrTwoChannelsGetTheConvertersCodesOfEverySample) {
    // The first two values lie a billionth outside the range and are still accepted; the others
    // sit at the limits, on half-code boundaries and at negative zero.
    const std::vector<double> edges = {-1.000000001, 1.000000001, -1.0, 32767.0 / 32768, 32767.5 / 32768,
                                       -0.5 / 32768, 0.5 / 32768, -0.0, 1.5 / 32768,     -1.5 / 32768};
    for (const std::uint64_t channels : {std::uint64_t{1}, std::uint64_t{2}}) {
        const std::uint64_t perChannel = 5003;
        std::vector<double> samples(channels * perChannel);
        // Every third sample is taken from `edges` in turn, for example k = 3 gives `edges[1]`,
        // and the rest follow a sine.
        for (std::size_t k = 0; k < samples.size(); ++k)
            samples[k] = k % 3 == 0 ? edges[(k / 3) % edges.size()] : std::sin(0.01 * static_cast<double>(k));
        StagedSampleCodes staged;
        ASSERT_EQ(staged.stage(samples.data(), samples.size(), channels), samples.size());
        for (std::uint64_t channel = 0; channel < channels; ++channel) {
            // The single-sample converter provides the reference, so staging must round the
            // boundary values exactly as it does.
            std::vector<std::int16_t> expected(perChannel);
            for (std::uint64_t k = 0; k < perChannel; ++k)
                expected[k] = convertToQ15DacCode(&samples[channel + k * channels]);
            EXPECT_EQ(std::vector<std::int16_t>(staged.channelCodes(channel),
                                                staged.channelCodes(channel) + perChannel),
                      expected)
                << channels << " channels, channel " << channel;
        }
        // The first, an inner and the last sample are spoilt one at a time, and the answer must be
        // the index in the interleaved input.
        for (const std::uint64_t bad : {std::uint64_t{0}, std::uint64_t{4097}, samples.size() - 1}) {
            for (const double value : {-1.00001, std::numeric_limits<double>::quiet_NaN()}) {
                std::vector<double> refused = samples;
                refused[bad] = value;
                EXPECT_EQ(staged.stage(refused.data(), refused.size(), channels), bad)
                    << channels << " channels, " << value;
            }
        }
    }
}

TEST(StagedSampleCodesTest, AnswersTheFirstSampleOutOfRangeInInputOrder) {
    // Both bad samples belong to channel 1. The answer 5001 is a position in the interleaved
    // input, not in the channel, and is the lower of the two although it was set later.
    std::vector<double> samples(2 * 6000, 0.5);
    samples[9001] = -1.5;
    samples[5001] = 2.0;
    StagedSampleCodes staged;
    EXPECT_EQ(staged.stage(samples.data(), samples.size(), 2), 5001u);
    samples[5001] = 0.5;
    // NaN counts as out of range like a large value does, so 7001 comes before the -1.5 still at
    // 9001.
    samples[7001] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(staged.stage(samples.data(), samples.size(), 2), 7001u);
}

// A session releases its staging after every write: nothing is kept between writes, whatever their size,
// and the next write stages afresh.
TEST(StagedSampleCodesTest, ReleaseGivesBackAllTheMemoryAndTheNextStageStartsAfresh) {
    StagedSampleCodes staged;
    // The second, smaller size shows that memory is given back in full and not merely kept for a
    // later write that would fit.
    for (const std::uint64_t total : {std::uint64_t{2 * 5000}, std::uint64_t{2 * 700}}) {
        const std::vector<double> samples(total, 0.5);
        ASSERT_EQ(staged.stage(samples.data(), total, 2), total);
        EXPECT_GE(staged.capacity(), total);
        // This is the last code of the second channel, the far end of what was staged; 0.5
        // converts to 16384.
        EXPECT_EQ(staged.channelCodes(1)[total / 2 - 1], 16384);
        staged.release();
        EXPECT_EQ(staged.capacity(), 0u) << total;
    }
}

TEST(NormalisedSampleScanTest, FindsTheFirstSampleBeyondTheLimitOrNotANumber) {
    // 1.000000001 is within the tolerance, so the first hit is 1.5 at index 2.
    EXPECT_EQ(findFirstSampleOutOfRange(std::vector<double>{0.5, 1.000000001, 1.5, -2}.data(), 4), 2u);
    std::vector<double> many(1000, -1.000000001);
    // With no sample out of range the answer is the size, one past the last valid index.
    EXPECT_EQ(findFirstSampleOutOfRange(many.data(), many.size()), many.size());
    // The two NaNs differ in their sign bit, and both must be found. Once index 10 is cleared, the
    // scan has to go on to index 100.
    many[100] = -std::numeric_limits<double>::quiet_NaN();
    many[10] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(findFirstSampleOutOfRange(many.data(), many.size()), 10u);
    many[10] = 0.0;
    EXPECT_EQ(findFirstSampleOutOfRange(many.data(), many.size()), 100u);
    // A second bad sample at the end must not hide the earlier one. When `bad` is 999 the 3.0
    // replaces the value just set, and the answer stays the same.
    for (const std::size_t bad :
         {std::size_t{0}, std::size_t{63}, std::size_t{64}, std::size_t{700}, std::size_t{999}}) {
        std::vector<double> samples(1000, 0.0);
        samples[bad] = -1.0000001;
        samples[999] = 3.0;
        EXPECT_EQ(findFirstSampleOutOfRange(samples.data(), samples.size()), bad);
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
