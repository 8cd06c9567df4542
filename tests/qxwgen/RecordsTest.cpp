/*
 * Checks the plain records handed towards the board: the bounded text that holds a waveform name,
 * the generation settings with their defaults, copy and byte layout, and the transfer request cut
 * down to its board form. streamingSettings gives the layout and copy tests one filled record,
 * whose multi-byte values have differing bytes so that a swapped or misplaced field shows. Each
 * test builds its own objects, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qxwgen/hwControl/GenerationSettings.h"
#include "qxwgen/hwControl/HWTraits.h"
#include "qxwgen/hwControl/TransferRequest.h"
#include "tests/frameworks/support/ErrorDetail.h"

namespace qxwgen {
namespace {

TEST(FixedStringTest, HoldsUpTo511BytesFollowedByNul) {
    const std::string longest(FixedString::kMaxLength, 'w');
    FixedString name;
    name.assign(longest.c_str(), longest.size());
    EXPECT_EQ(name.length(), 511u);
    EXPECT_EQ(name.view(), longest);
    EXPECT_EQ(name.text()[511], '\0');

    // A short text replaces a full one here: the terminator has to move to index 4, or text()
    // would run on into the old characters.
    name.assign("wave");
    EXPECT_STREQ(name.text(), "wave");
    EXPECT_EQ(name.length(), 4u);
    name.clear();
    EXPECT_TRUE(name.empty());
    EXPECT_STREQ(name.text(), "");
}

// A refused assign must leave the earlier text whole, not cut or partly overwritten. The expected
// code needs the cast because 0xBFFA82A8 is above the int32 range and stands for -1074101592.
TEST(FixedStringTest, RefusesATextThatDoesNotFitAndKeepsItsOwn) {
    const std::string tooLong(FixedString::kCapacity, 'w');
    FixedString name;
    name.assign("kept");
    qxerr::Status caught;
    qxtest::expectThrows([&] { name.assign(tooLong.c_str(), tooLong.size()); }, caught);
    EXPECT_EQ(caught.code, static_cast<std::int32_t>(0xBFFA82A8));
    EXPECT_STREQ(name.text(), "kept");
}

TEST(GenerationSettingsTest, DefaultsAreThoseOfANewController) {
    const GenerationSettings settings;
    EXPECT_TRUE(settings.streamingWaveformName.empty());
    EXPECT_EQ(settings.marginA, 60);
    EXPECT_EQ(settings.marginB, 30);
    EXPECT_EQ(settings.primingWords, 200u);
    EXPECT_EQ(settings.streamingEnabled, 0);
    EXPECT_EQ(settings.streamConstant, 0u);
    EXPECT_EQ(settings.fullSettingsFlag, 0);
}

GenerationSettings streamingSettings() {
    GenerationSettings settings;
    settings.streamingWaveformName.assign("stream");
    settings.marginA = 0x1122;
    settings.marginB = 0x3344;
    settings.primingWords = 0x55667788;
    settings.streamingEnabled = 1;
    settings.streamStartWord = 0x01020304;
    settings.streamEndWord = 0x05060708;
    settings.marginSum = 0x4466;
    settings.marginSum2 = 0x4467;
    settings.streamConstant = 20;
    settings.streamWrittenEndWord = 0x0A0B0C0D;
    settings.fullSettingsFlag = 1;
    return settings;
}

// memcmp compares raw bytes, so the zero padding counts as much as the values. marginA, 0x1122,
// has to appear as 0x22, 0x11.
TEST(GenerationSettingsTest, SettingsBlockIsTheBoardsLittleEndianLayout) {
    const auto block = toSettingsBlock(streamingSettings());
    const unsigned char expected[36] = {
        0x22, 0x11, 0x44, 0x33, 0x88, 0x77, 0x66, 0x55, 1, 0, 0,  0, 0x04, 0x03, 0x02, 0x01, 0x08, 0x07,
        0x06, 0x05, 0x66, 0x44, 0,    0,    0x67, 0x44, 0, 0, 20, 0, 0,    0,    0x0D, 0x0C, 0x0B, 0x0A};
    EXPECT_EQ(std::memcmp(&block, expected, sizeof expected), 0);

    const auto full = toFullSettingsBlock(streamingSettings());
    EXPECT_EQ(full.settings, block);
    // The flag directly follows the 36 settings bytes, so padding between the two would move it
    // away from index 36.
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&full)[36], 1);
}

// Once the flag is set by hand the records must be equal, which proves that the copy took over the
// other compared fields.
TEST(GenerationSettingsTest, CopyExceptFullFlagKeepsTheTargetsFlag) {
    GenerationSettings target;
    copySettingsExceptFullFlag(target, streamingSettings());
    EXPECT_EQ(target.fullSettingsFlag, 0);
    target.fullSettingsFlag = 1;
    EXPECT_EQ(target, streamingSettings());
}

// The last three fields get nonzero values that have no counterpart in the expected block. The
// sizes agree with each other: 8 leading + 100 data + 20 trailing bytes = 128.
TEST(TransferRequestTest, BoardSeesOnlyTheFirstSevenFields) {
    TransferRequest request;
    request.memoryAddress = 1056;
    request.wordCount = 32;
    request.isWaveformData = 1;
    request.leadingPadBytes = 8;
    request.trailingPadBytes = 20;
    request.totalBytes = 128;
    request.instructionCount = 3;
    request.dataBytes = 100;
    request.sourceOffset = 7;
    request.blockBytes = 32768;

    qxVelmarQXFgenPlugin::TransferRequestBlock expected;
    expected.memoryAddress = 1056;
    expected.wordCount = 32;
    expected.isWaveformData = 1;
    expected.leadingPadBytes = 8;
    expected.trailingPadBytes = 20;
    expected.totalBytes = 128;
    expected.instructionCount = 3;
    EXPECT_EQ(toTransferRequestBlock(request), expected);
}

}  // namespace
}  // namespace qxwgen
