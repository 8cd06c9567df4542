/*
 * Checks the four-word instructions the encoder produces for fetches, script start and end, loops
 * and jumps, bit by bit. The fixture first gives the encoder a memory geometry, since the split of
 * a fetch into whole memory words depends on it; a test may replace that geometry before it
 * encodes. Each encode call fills the words and returns a count, which is the number of memory
 * words for a fetch and 0 for loops and jumps. Values that do not fit their field must raise an
 * internal error instead of being cut off.
 */
#include "qxwgen/script/SequenceInstructionsGenerator.h"

#include <gtest/gtest.h>

#include "tests/frameworks/support/ErrorDetail.h"

namespace qxwgen {
namespace {

using Words = nSequenceInstruction::SequenceInstructionWords;

class SequenceInstructionsGeneratorTest : public ::testing::Test {
protected:
    SequenceInstructionsGeneratorTest() { useGeometry(16, 16, 4); }

    // Traits not set here stay zero. A later call replaces the geometry the constructor chose.
    void useGeometry(std::uint32_t samplesPerWord, std::uint8_t sampleBits, std::uint32_t minimumLength) {
        HWTraits traits{};
        traits.samplesPerMemoryWord = samplesPerWord;
        traits.sampleBits = sampleBits;
        traits.minimumWaveformLength = minimumLength;
        encoder.receiveTraits(traits);
    }

    Words fetch(std::uint32_t startOffset, std::uint32_t sampleCount, std::uint64_t address = 0) {
        FetchInstructionParameters params;
        params.startOffset = startOffset;
        params.sampleCount = sampleCount;
        params.waveformAddress = address;
        // The words start with a filler value, so one the encoder failed to write would show up in
        // the comparison.
        Words out{0xDEAD, 0xDEAD, 0xDEAD, 0xDEAD};
        returned = encoder.encodeFetch(params, out);
        return out;
    }

    // Takes a plain function pointer, so the lambdas passed in cannot capture and get the
    // fixture's encoder as their argument instead.
    void expectRefused(void (*encode)(SequenceInstructionsGenerator&)) {
        qxerr::Status caught;
        qxtest::expectThrows([&] { encode(encoder); }, caught);
        EXPECT_EQ(caught.code, static_cast<std::int32_t>(0xBFFA82A8));
        EXPECT_EQ(qxtest::errorConstantOf(caught), "qxwgen_errors::kErrorInternalSWError");
    }

    SequenceInstructionsGenerator encoder;
    std::uint32_t returned = 0;
};

// A fetch covers whole memory words, and headSkip and tailPad count the unwanted samples at either
// end. First case: sample 512 + 8 = 520, which is word 32 with 8 to skip; 8 + 100 = 108 samples
// need 7 words of 16, or 112, leaving a pad of 4. word1 holds the word count minus one.
TEST_F(SequenceInstructionsGeneratorTest, WordSplitOfFetches) {
    struct Case {
        std::uint32_t startOffset, sampleCount;
        std::uint64_t address;
        std::uint32_t wordAddress, wordCount, headSkip, tailPad;
    };
    const Case cases[] = {
        {8, 100, 0x400, 32, 7, 8, 4},  // 0x400 bytes of 16-bit samples is sample 512
        {0, 64, 0x200, 16, 4, 0, 0},   // aligned start and whole words
        {21, 1, 0, 1, 1, 5, 10},       // one sample in the middle of a word
        {15, 2, 0, 0, 2, 15, 15},      // last sample of a word, then the next
    };
    for (const Case& c : cases) {
        const Words out = fetch(c.startOffset, c.sampleCount, c.address);
        EXPECT_EQ(out.word0, c.wordAddress);
        EXPECT_EQ(out.word1, c.wordCount - 1);
        EXPECT_EQ(out.word2 & 0xF, c.headSkip);
        EXPECT_EQ(out.word2 >> 4 & 0xF, c.tailPad);
        EXPECT_EQ(out.word3, 0x10000000u);
        EXPECT_EQ(returned, c.wordCount);
    }
}

// With 64 samples to a word, headSkip and tailPad need six bits each and are split: the low four
// go to bits 0-3 and 4-7, the high two to bits 28-29 and 30-31. So 53 gives 0x5 and 0x3, and 10
// gives 0xA and 0.
TEST_F(SequenceInstructionsGeneratorTest, FetchFieldsLandInTheirBits) {
    useGeometry(64, 16, 4);
    FetchInstructionParameters params;
    params.startOffset = 0x35;  // headSkip 53 = 0b110101
    params.sampleCount = 1;     // tailPad 10 = 0b001010
    params.markerPosition = 255;
    params.markerMask = 0x9;
    params.clearMask = 0xA5;
    params.waitTriggerCode = 5;
    params.idle = true;
    params.final = true;
    Words out;
    EXPECT_EQ(encoder.encodeFetch(params, out), 1u);
    EXPECT_EQ(out.word0, 0u);
    EXPECT_EQ(out.word1, 0u);
    EXPECT_EQ(out.word2, 0x5u | 0xAu << 4 | 0x09u << 8 | 0xA5u << 16 | 5u << 24 | 0x3u << 28 | 0x0u << 30);
    EXPECT_EQ(out.word3, 0x10000000u | 0x1 | 0x2 | 255u << 2);
}

// Both are one-word fetches in form. 0xC0 is a tailPad of 12, which is what the fixture's minimum
// length of 4 samples leaves of a 16-sample word. The start also has a 1 at bit 24, where a fetch
// puts its waitTriggerCode.
TEST_F(SequenceInstructionsGeneratorTest, ScriptStartAndEnd) {
    Words start;
    EXPECT_EQ(encoder.encodeScriptStart(start), 1u);
    EXPECT_EQ(start, (Words{0, 0, 0x010000C0, 0x10000001}));
    Words end;
    EXPECT_EQ(encoder.encodeScriptEnd(end), 1u);
    EXPECT_EQ(end, (Words{0, 0, 0x000000C0, 0x50000003}));
}

// Start and end carry the same first three words and differ only in the top bits of word3. The low
// three bits of word2 are 7 when the trigger code is 0, otherwise the code minus one.
TEST_F(SequenceInstructionsGeneratorTest, LoopsAndJumps) {
    struct Case {
        LoopInstructionParameters params;
        std::uint32_t word2;
    };
    const Case cases[] = {
        {{kLoopCounted, 1, 0, 0}, 0x27},       // a segment outside any repeat
        {{kLoopForever, 1, 0, 0}, 0x07},       // neither the trigger nor the counted bit
        {{kLoopUntilTrigger, 1, 2, 0}, 0x11},  // code 2: bits 0-2 = 1, and bit 4
        {{kLoopCounted, 5, 0, 0xFF}, 0x27 | 0xFF << 6},
    };
    for (const Case& c : cases) {
        Words start;
        Words end;
        EXPECT_EQ(encoder.encodeLoopStart(3, c.params, start), 0u);
        EXPECT_EQ(encoder.encodeLoopEnd(3, c.params, end), 0u);
        EXPECT_EQ(start, (Words{c.params.loopCount, 3, c.word2, 0x20000000}));
        EXPECT_EQ(end, (Words{c.params.loopCount, 3, c.word2, 0x30000000}));
    }
    Words jump;
    EXPECT_EQ(encoder.encodeJump(1, jump), 0u);
    EXPECT_EQ(jump, (Words{1, 0, 0, 0x40000000}));
}

// The marker position has eight bits, so 256 is the first value refused. Word widths must lie in 1
// to 64, as a skip of up to 63 samples is the most that six bits hold.
TEST_F(SequenceInstructionsGeneratorTest, RefusesWhatTheFormatCannotHold) {
    expectRefused([](SequenceInstructionsGenerator& e) {
        FetchInstructionParameters params;
        params.sampleCount = 4;
        params.markerPosition = 256;
        Words out;
        e.encodeFetch(params, out);
    });
    for (std::uint32_t width : {0u, 65u}) {
        useGeometry(width, 16, 4);
        expectRefused([](SequenceInstructionsGenerator& e) {
            Words out;
            e.encodeScriptStart(out);
        });
    }
    // A 4-bit sample is smaller than a byte, while a fetch has to turn a byte address into a
    // sample number.
    useGeometry(16, 4, 4);
    expectRefused([](SequenceInstructionsGenerator& e) {
        FetchInstructionParameters params;
        params.sampleCount = 4;
        Words out;
        e.encodeFetch(params, out);
    });
}

// The accepted side of the limits: 63 + 2 = 65 samples need two words, or 128 samples, so both
// headSkip and tailPad reach their maximum of 63.
TEST_F(SequenceInstructionsGeneratorTest, WidestWordAndLastMarkerPositionAreAccepted) {
    useGeometry(64, 16, 4);
    FetchInstructionParameters params;
    params.startOffset = 63;
    params.sampleCount = 2;
    params.markerPosition = 255;
    Words out;
    EXPECT_EQ(encoder.encodeFetch(params, out), 2u);
    EXPECT_EQ(out.word2 & 0xF, 0xFu);
    EXPECT_EQ(out.word2 >> 28 & 0x3, 0x3u);  // headSkip 63
    EXPECT_EQ(out.word2 >> 4 & 0xF, 0xFu);   // tailPad 63
    EXPECT_EQ(out.word2 >> 30, 0x3u);
}

}  // namespace
}  // namespace qxwgen
