// Refusals at the start, at an allocation and at a write name what the user gave, in the units the user gave
// it: the script asked for, lengths counted in one channel's samples, and the channel string as given.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/api/ModelSession.h"
#include "tests/support/StatusCodes.h"

namespace qxtest {
namespace {
namespace refusalTextsNameWhatWasGiven {

constexpr ViStatus kErrorScriptNotInMemory = static_cast<ViStatus>(0xBFFA90BD);
constexpr ViStatus kErrorWaveformsExceedMemory = static_cast<ViStatus>(0xBFFA82A4);

class RefusalTextsNameWhatWasGiven : public ::testing::TestWithParam<const char*> {};

// The committed arbitrary waveform leaves a script of the driver's own in the table.
TEST_P(RefusalTextsNameWhatWasGiven, AStartOfAMissingScriptNamesTheScriptAskedFor) {
    ModelSession s(GetParam());
    s.play(s.create(64));
    ASSERT_EQ(commit(s.vi), VI_SUCCESS);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(s.vi, QXFGEN_VAL_OUTPUT_SCRIPT), VI_SUCCESS);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(s.vi, "", QXFGEN_ATTR_SCRIPT_TO_GENERATE,
                                                           "nosuchscript"),
              VI_SUCCESS);
    EXPECT_EQ(initiate(s.vi), kErrorScriptNotInMemory);
    ViStatus code = VI_SUCCESS;
    const std::string text = errorText(s.vi, code);
    EXPECT_EQ(code, kErrorScriptNotInMemory);
    EXPECT_NE(text.find("nosuchscript"), std::string::npos) << text;
}

TEST_P(RefusalTextsNameWhatWasGiven, AnAllocationTooLargeCountsOneChannelsSamples) {
    ModelSession s(GetParam());
    ViInt32 largest = 0;
    ViInt32 quantum = 0;
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(s.vi, "", QXFGEN_ATTR_MAX_WAVEFORM_SIZE, &largest),
              VI_SUCCESS);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(s.vi, "", QXFGEN_ATTR_WAVEFORM_QUANTUM, &quantum),
              VI_SUCCESS);
    const ViInt32 requested = (largest / quantum + 1) * quantum;
    ViInt32 handle = 0;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_AllocateWaveform)(s.vi, "", requested, &handle),
              kErrorWaveformsExceedMemory);
    ViStatus code = VI_SUCCESS;
    const std::string text = errorText(s.vi, code);
    EXPECT_NE(text.find("Largest Available Memory Block: " + std::to_string(largest)), std::string::npos)
        << text;
    EXPECT_NE(text.find(std::to_string(requested)), std::string::npos) << text;
}

// A blank channel string stands for every channel: a value no channel can hold is refused naming the
// attribute and the value, not the first channel the string expands to.
TEST_P(RefusalTextsNameWhatWasGiven, AValueNoChannelHoldsIsRefusedForTheBlankChannelString) {
    ModelSession s(GetParam());
    const auto expectNamedWithoutChannel = [&](ViStatus answer) {
        EXPECT_EQ(answer, static_cast<ViStatus>(0xBFFA0010));
        ViStatus code = VI_SUCCESS;
        const std::string text = errorText(s.vi, code);
        EXPECT_NE(text.find("Property: "), std::string::npos) << text;
        EXPECT_EQ(text.find("Channel Name"), std::string::npos) << text;
    };
    expectNamedWithoutChannel(
        QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(s.vi, "", QXFGEN_ATTR_FUNC_FREQUENCY, std::nan("")));
    expectNamedWithoutChannel(
        QX_PLUGIN(qxFgenVelmar_SetAttributeViBoolean)(s.vi, " ", QXFGEN_ATTR_OUTPUT_ENABLED, 2));
}

INSTANTIATE_TEST_SUITE_P(OneAndTwoChannels, RefusalTextsNameWhatWasGiven, ::testing::ValuesIn(kModels));

}  // namespace refusalTextsNameWhatWasGiven
}  // namespace
}  // namespace qxtest
