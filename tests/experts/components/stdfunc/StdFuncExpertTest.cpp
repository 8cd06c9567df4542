/*
 * Exercises StdFuncExpert on the fixture's simulated surroundings in two ways. Samples enter
 * through defineUserWaveform and are read back as buffer words, with refusals caught as a Refusal.
 * Attribute settings enter through generate or directly, are resolved by verifyFailure, and show
 * up as coerced node values and in the committed buffer. A setting therefore has no visible effect
 * in these tests until verifyFailure has run. A derived fixture repeats the setup without the
 * oscillator, where the function attributes accept only their defaults.
 */
#include "experts/components/stdfunc/StdFuncExpert.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "foundation/constants/AttributeIds.h"
#include "tests/builders/UsageEntryTexts.h"
#include "tests/experts/components/ModeExpertFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

// An 18-bit two's-complement sample word.
constexpr std::uint32_t word(std::int32_t sample) {
    // The conversion to unsigned wraps modulo 2^32, so the mask leaves the low 18 bits of the
    // two's complement. For example, -65535 becomes 0x30001 and -131070 becomes 0x20002, while
    // 131071 stays 0x1FFFF.
    return static_cast<std::uint32_t>(sample) & 0x3FFFF;
}

class StdFuncExpertTest : public ModeExpertFixture {
protected:
    // The default argument keeps the class default-constructible, as TEST_F requires, and still
    // lets a derived fixture pass false.
    explicit StdFuncExpertTest(bool oscillator = true) : ModeExpertFixture(oscillator) {}

    // The count handed over is the vector's own size, so a test reaches the length check simply by
    // passing a vector of the wrong size. An accepted waveform gives a Refusal whose code is 0.
    Refusal define(const std::vector<double>& samples) {
        return refusalOf(
            [&] { expert.defineUserWaveform(static_cast<std::uint32_t>(samples.size()), samples.data()); });
    }

    // A standard function of channel 0 in standard-function mode, as the output mode builder passes it on.
    void generate(WfmType waveform) {
        attribute<OutputMode>(generation(), attributeId::kOutputMode).setCoerced(OutputMode::kOutputFunc);
        attribute<WfmType>(channel().standardFunction, attributeId::kFuncWaveform).setDesired(waveform);
        // The nodes get the same mode and waveform as the attributes, because no output mode
        // builder runs here to carry them over. The explicit mark then asks for the waveform node
        // to be resolved at the next verification.
        nodes.outputMode.setCoerced(OutputMode::kOutputFunc);
        nodes.stdFunc.ncoWfmType.setCoerced(waveform);
        midt::DependencyEnabled::markResolveRequired(nodes.stdFunc.ncoWfmType);
    }

    // The base fixture is constructed before this member and destroyed after it, so whatever the
    // expert takes from the fixture exists for its whole life.
    StdFuncExpert expert{hardware,
                         dataRoot,
                         constants,
                         channel(),
                         generation(),
                         attributes.startTrigger,
                         attributes.lockstep,
                         nodes,
                         engineNodes()};
};

TEST_F(StdFuncExpertTest, UserSamplesBecomeBufferWordsAndABadWaveformLeavesTheOldOneInPlace) {
    EXPECT_EQ(expert.channelId(), 0);
    EXPECT_EQ(expert.userWaveform(), std::vector<std::uint32_t>(8192, 0));

    std::vector<double> samples(8192, 0.0);
    // Slightly more than full scale is still accepted and gives the word for 1.0, whereas
    // 1.00000002 is refused further down. The limit is thus tolerant by somewhere between 1e-8 and
    // 2e-8.
    samples[1] = 1.00000001;
    samples[2] = -1.0;
    samples[3] = -0.5;
    samples[4] = 0.25;
    ASSERT_EQ(define(samples).code, 0);
    const std::vector<std::uint32_t> defined = expert.userWaveform();
    // The expected words agree with scaling by 131071, adding 0.5 and truncating toward zero. So
    // -1.0 gives -131070.5 and then -131070, -0.5 gives -65535, and 0.25 gives 32768.25 and then
    // 32768. Negative full scale is therefore not the mirror image of 131071.
    EXPECT_EQ((std::vector<std::uint32_t>(defined.begin(), defined.begin() + 5)),
              (std::vector<std::uint32_t>{0, 131071, word(-131070), word(-65535), 32768}));

    // One sample too few and one too many: the length must be exactly 8192, and the refusal
    // reports both the count given and the only one possible.
    for (std::size_t count : {8191u, 8193u}) {
        const Refusal refusal = define(std::vector<double>(count, 0.0));
        EXPECT_EQ(refusal.code, qxtest::kErrorInvalidWaveformLength);
        EXPECT_EQ(refusal.constant, "-1074118504");
        EXPECT_EQ(refusal.entries,
                  "[" + uint32Entry("kUsageTypeWaveformLength", static_cast<std::uint32_t>(count)) + "," +
                      uint64Entry("kUsageTypePossibleValues", 8192) + "]");
    }
    struct Bad {
        double sample;
        const char* shown;
    };
    // The shown text has six decimals, so the excess that caused the refusal is not visible in it.
    // NaN needs its own row because ordered comparisons with it are false, and a plain "below
    // minimum or above maximum" test would let it through.
    for (const Bad& bad : {Bad{1.00000002, "1.000000"}, Bad{-1.00000002, "-1.000000"}, Bad{kNaN, "NaN"}}) {
        std::vector<double> refused(8192, 0.5);
        // The bad sample sits in the middle, after 4095 valid ones. Code that stored words while
        // still checking would already have overwritten the old waveform, which the comparison
        // after the loop would reveal.
        refused[4095] = bad.sample;
        const Refusal refusal = define(refused);
        EXPECT_EQ(refusal.code, qxtest::kIviInvalidValue);
        EXPECT_EQ(refusal.entries, "[" + uint64Entry("kUsageTypeIndex", 4095) + "," +
                                       floatEntry("kUsageTypeRequestedValue", bad.shown) + "," +
                                       floatEntry("kUsageTypeMinValue", "-1.0") + "," +
                                       floatEntry("kUsageTypeMaxValue", "1.0") + "]");
    }
    EXPECT_EQ(expert.userWaveform(), defined);

    // Clearing returns to the initial state of 8192 zero words, not to an empty buffer.
    expert.clearUserWaveform();
    EXPECT_EQ(expert.userWaveform(), std::vector<std::uint32_t>(8192, 0));
}

TEST_F(StdFuncExpertTest, ANewUserWaveformReachesTheBufferAtTheNextVerification) {
    generate(WfmType::kUser);
    ASSERT_EQ(verifyFailure(), 0);
    EXPECT_EQ(committed().ncoBuffer, std::vector<std::uint32_t>(8192, 0));
    EXPECT_EQ(nodes.stdFunc.fpgaPathSelect.getCoerced(), PathSelect{1});
    EXPECT_TRUE(nodes.stdFunc.featureEnabled.getCoerced());

    // Nothing is marked by hand between the two verifications, so defining the waveform must
    // itself be enough for the next one to pick up the new samples.
    ASSERT_EQ(define(std::vector<double>(8192, 1.0)).code, 0);
    ASSERT_EQ(verifyFailure(), 0);
    EXPECT_EQ(committed().ncoBuffer, std::vector<std::uint32_t>(8192, 131071));
}

TEST_F(StdFuncExpertTest, TheFilterIsOffOnlyForASine) {
    // One expert serves all four waveforms in turn, so the filter must follow each change and not
    // just its initial state.
    for (WfmType waveform : {WfmType::kSine, WfmType::kSquare, WfmType::kDC, WfmType::kNoise}) {
        generate(waveform);
        ASSERT_EQ(verifyFailure(), 0) << static_cast<int>(waveform);
        EXPECT_EQ(nodes.stdFunc.analog.afeFilterEnabled.getCoerced(), waveform != WfmType::kSine);
    }
}

TEST_F(StdFuncExpertTest, OnlyContinuousTriggeringIsAcceptedInStandardFunctionMode) {
    generate(WfmType::kSine);
    // The enforcer reads the desired values of the two attributes it ties, as a check of either does.
    attribute<OutputMode>(generation(), attributeId::kOutputMode).setDesired(OutputMode::kOutputFunc);
    attribute<TriggerMode>(attributes.startTrigger, attributeId::kTriggerMode)
        .setDesired(TriggerMode::kBurst);
    // The same expert must verify cleanly once the trigger mode is put right, so a refused
    // combination may leave no lasting failure behind.
    EXPECT_EQ(verifyFailure(), qxtest::kIviInvalidValue);
    attribute<TriggerMode>(attributes.startTrigger, attributeId::kTriggerMode)
        .setDesired(TriggerMode::kContinuous);
    EXPECT_EQ(verifyFailure(), 0);
}

TEST_F(StdFuncExpertTest, RejectUnsupportedIsASoftwareFault) {
    const Refusal refusal = refusalOf([&] { expert.rejectUnsupported(); });
    EXPECT_EQ(refusal.code, qxtest::kErrorSoftwareFault);
    EXPECT_EQ(refusal.entries, R"([{"type":"comment","comment":"fill me up!"}])");
}

// TEST_F default-constructs its fixture, so the variant without the oscillator needs a type of its
// own.
class StdFuncExpertWithoutOscillatorTest : public StdFuncExpertTest {
protected:
    StdFuncExpertWithoutOscillatorTest() : StdFuncExpertTest(false) {}
};

TEST_F(StdFuncExpertWithoutOscillatorTest, TheFeatureIsOffAndTheFunctionAttributesArePinned) {
    EXPECT_EQ(verifyFailure(), 0);
    EXPECT_FALSE(nodes.stdFunc.featureEnabled.getCoerced());
    // The path selection is the same as with the oscillator; only the feature flag tells the two
    // cases apart.
    EXPECT_EQ(nodes.stdFunc.fpgaPathSelect.getCoerced(), PathSelect{1});
    EXPECT_EQ(nodes.stdFunc.stdFuncWfmType.getCoerced(), WfmType::kDC) << "the waveform attribute's default";
    EXPECT_EQ(nodes.stdFunc.analog.digitalCorrectionSettings.getCoerced().gain, 0x4000);

    AttributeGroup& function = channel().standardFunction;
    attribute<WfmType>(function, attributeId::kFuncWaveform).setDesired(WfmType::kSine);
    EXPECT_EQ(verifyFailure(), qxtest::kErrorDefaultOnly);
    // Each attribute is reset before the next is tried. A leftover value would keep verification
    // failing and hide an attribute that wrongly accepts a change.
    attribute<WfmType>(function, attributeId::kFuncWaveform).reset();
    for (std::uint32_t id :
         {attributeId::kFuncAmplitude, attributeId::kFuncDcOffset, attributeId::kFuncStartPhase,
          attributeId::kFuncDutyCycleHigh, attributeId::kFuncFrequency}) {
        // The value must differ from the default of each attribute listed, since a default is
        // accepted.
        attribute<double>(function, id).setDesired(0.125);
        EXPECT_EQ(verifyFailure(), qxtest::kErrorDefaultOnly) << id;
        attribute<double>(function, id).reset();
    }
    // With everything reset, verification succeeds again, which shows that the failures came from
    // the changed attributes alone.
    EXPECT_EQ(verifyFailure(), 0);
    EXPECT_EQ(expert.userWaveform(), std::vector<std::uint32_t>(8192, 0));
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
