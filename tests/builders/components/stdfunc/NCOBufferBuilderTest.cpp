/*
 * Checks the sample buffer that NCOBufferBuilder produces for each waveform: computed shapes and
 * noise, a copy of the user's samples, or nothing. A test puts the inputs into nodes, resolves the
 * tree and reads the buffer from the channel's engine settings. The user's samples lie in a plain
 * vector outside the tree, so a separate node has to be marked when they change. Refused inputs
 * must leave the stored buffer as it was.
 */
#include "builders/components/stdfunc/NCOBufferBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "frameworks/midt/dependency/DependencyEnabled.h"
#include "tests/builders/components/outputPath/OutputPathFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

// An 18-bit two's-complement sample word.
constexpr std::uint32_t word(std::int32_t sample) {
    // Keeps the low 18 bits: -131071 becomes 262144 - 131071 = 131073.
    return static_cast<std::uint32_t>(sample) & 0x3FFFF;
}

class NCOBufferBuilderTest : public OutputPathFixture {
protected:
    NCOBufferBuilderTest() {
        put(bitWidth, 18ul);
        put(bufferSize, 8192ul);
        put(dutyCycle, 50.0);
    }

    // Returns a reference to the stored buffer, not a copy. A later resolve changes what an
    // earlier reference shows, so check each result before the next call or copy it.
    const std::vector<std::uint32_t>& bufferFor(WfmType waveform) {
        put(channel.stdFunc.ncoWfmType, waveform);
        tree.resolve();
        return settings.engine[0]->ncoBuffer;
    }

    std::vector<std::uint32_t> userWaveform;
    midt::DependencyEnabled userWaveformNode{"User defined waveform dependency node."};
    Intermediate<unsigned long> bitWidth{"NCO Buffer Bit Width"};
    Intermediate<unsigned long> bufferSize{"NCO Buffer Size"};
    Intermediate<double> dutyCycle{"duty cycle"};
    stdfunc::NCOBufferBuilder builder{tree,
                                      userWaveform,
                                      userWaveformNode,
                                      bitWidth,
                                      bufferSize,
                                      channel.stdFunc.ncoWfmType,
                                      dutyCycle,
                                      committed.engine[0]->ncoBuffer};
};

TEST_F(NCOBufferBuilderTest, BuiltInShapesFillTheWholeBufferAndSquareAndDcLeaveItEmpty) {
    const std::vector<std::uint32_t>& sine = bufferFor(WfmType::kSine);
    ASSERT_EQ(sine.size(), 8192u);
    // The buffer holds a quarter of a sine cycle, cut to whole numbers. One step is 131071 *
    // sin(pi / 2 / 8192), about 25.13, and the fourth sample is about 100.53, stored as 100. The
    // last is just under 131071, hence 131070.
    EXPECT_EQ(std::vector<std::uint32_t>(sine.begin(), sine.begin() + 5),
              (std::vector<std::uint32_t>{0, 25, 50, 75, 100}));
    EXPECT_EQ(sine.back(), 131070u);

    const std::vector<std::uint32_t>& triangle = bufferFor(WfmType::kTriangle);
    ASSERT_EQ(triangle.size(), 8192u);
    // The triangle covers a full cycle: its peak is at a quarter of 8192 samples and its trough at
    // three quarters.
    EXPECT_EQ(triangle[2048], 131071u);
    EXPECT_EQ(triangle[6144], word(-131071));

    const std::vector<std::uint32_t>& rampUp = bufferFor(WfmType::kRampUp);
    EXPECT_EQ(rampUp[0], 0u);
    // The ramp starts at 0 and jumps from its positive to its negative end halfway through the
    // buffer; the falling ramp is its mirror image.
    EXPECT_EQ(rampUp[4096], word(-131071));
    EXPECT_EQ(bufferFor(WfmType::kRampDown)[4096], 131071u);

    // The buffer was full from the ramp before, so an empty one shows that the old samples are
    // removed.
    EXPECT_TRUE(bufferFor(WfmType::kSquare).empty());
    EXPECT_TRUE(bufferFor(WfmType::kDC).empty());
}

TEST_F(NCOBufferBuilderTest, EveryRunMakesFreshNoise) {
    const std::vector<std::uint32_t> first = bufferFor(WfmType::kNoise);
    // The waveform stays the same, so another input is changed to make the builder run again. Both
    // results are copies, as the second run overwrites the buffer.
    put(dutyCycle, 40.0);
    const std::vector<std::uint32_t> second = bufferFor(WfmType::kNoise);
    ASSERT_EQ(first.size(), 8192u);
    ASSERT_EQ(second.size(), 8192u);
    EXPECT_NE(first, second);
    for (std::uint32_t sample : second)
        ASSERT_EQ(sample & ~0x3FFFFu, 0u);
}

TEST_F(NCOBufferBuilderTest, TheUserWaveformIsCopiedAndItsNodeRerunsTheBuilder) {
    userWaveform = {1, 2, 3};
    // Three samples stay three: a user waveform is not padded to the buffer size.
    EXPECT_EQ(bufferFor(WfmType::kUser), userWaveform);

    userWaveform = {7, 8};
    midt::DependencyEnabled::markResolveRequired(userWaveformNode);
    tree.resolve();
    EXPECT_EQ(settings.engine[0]->ncoBuffer, userWaveform);

    userWaveform.clear();
    midt::DependencyEnabled::markResolveRequired(userWaveformNode);
    const Refusal refusal = resolveTree();
    EXPECT_EQ(refusal.code, qxtest::kErrorInvalidWaveformLength);
    EXPECT_EQ(refusal.constant, "-1074118504");
    EXPECT_EQ(refusal.entries, "[" + uint32Entry("kUsageTypeWaveformLength", 0) + "]");
    EXPECT_EQ(settings.engine[0]->ncoBuffer, (std::vector<std::uint32_t>{7, 8}));
}

TEST_F(NCOBufferBuilderTest, AnUnexpectedGeometryOrWaveformIsASoftwareFault) {
    // Starts from an empty buffer, so that any samples written in spite of a refusal would show.
    // Each pair below has just one wrong value.
    bufferFor(WfmType::kSquare);
    put(channel.stdFunc.ncoWfmType, WfmType::kSine);
    for (const auto& [width, size] : {std::pair{16ul, 8192ul}, std::pair{18ul, 4096ul}}) {
        put(bitWidth, width);
        put(bufferSize, size);
        const Refusal refusal = resolveTree();
        EXPECT_EQ(refusal.code, qxtest::kErrorSoftwareFault);
        EXPECT_EQ(refusal.entries, "") << "no entry";
        EXPECT_TRUE(settings.engine[0]->ncoBuffer.empty()) << "nothing written";
    }
    put(bitWidth, 18ul);
    put(bufferSize, 8192ul);
    put(channel.stdFunc.ncoWfmType, static_cast<WfmType>(7));
    const Refusal refusal = resolveTree();
    EXPECT_EQ(refusal.code, qxtest::kErrorSoftwareFault);
    EXPECT_EQ(refusal.entries, R"([{"type":"comment","comment":"invalid wfmType.. how??"}])");
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
