/*
 * Runs an ArbWfmExpert for channel 0 against a simulated board whose two feature flags are chosen
 * when the fixture is built. A test gives attributes a desired value, or nodes a coerced one, then
 * calls verifyFailure to resolve the three verification roots and get back an error code, 0
 * meaning success. After that it reads the coerced values the expert left in the shared nodes. Two
 * derived fixtures rerun the same setup with other flags, and validateBeforeInitiate is exercised
 * separately because it reports problems that verification lets through.
 */
#include "experts/components/arbwfm/ArbWfmExpert.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/constants/AttributeIds.h"
#include "qxVelmarCalData/VelmarCalData.h"
#include "tests/builders/components/common/EngineFixture.h"
#include "tests/experts/FixtureBoard.h"
#include "tests/experts/UnexpectedBoard.h"
#include "tests/experts/components/ModeExpertFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

constexpr std::int32_t kFeatureUnsupported = -52002;

// A one-channel board with or without the arbitrary-waveform engine and sample-rate conversion; the engine
// is a simulated board's.
class ArbBoard : public test::UnexpectedBoard, public test::EngineFixture {
public:
    ArbBoard(bool wfmEngine, bool sampleRateConversion) {
        // The cast limits the assignment to the DeviceInfoRecord part of info. It has to come
        // before the overrides below, or it would overwrite those that live in that part.
        static_cast<DeviceInfoRecord&>(info) = test::FixtureBoard{}.record();
        info.channelCount = 1;
        info.wfmEngineSupport = wfmEngine ? 1 : 0;
        info.sampleRateConversionFlag = sampleRateConversion ? 1 : 0;
    }

    bool hasCapability1() override { return info.wfmEngineSupport != 0; }
    const VelmarHardwareDeviceInfo& getDeviceInfoRecord() override { return info; }
    WfmGenerationEngineInterface& getWfmGenerationEngine() override {
        // Throws before the reference is handed out, so code that asks for the engine on a board
        // without one fails with -52002. The last test of the file expects that code.
        if (!info.wfmEngineSupport)
            ::qxerr::throwError(static_cast<std::int32_t>(kFeatureUnsupported),
                                QXERR_SITE("kFeatureUnsupported"));
        return engine;
    }
    qxvelmarcaldata::VelmarCalData& getCalibrationStore() override { return store; }

    VelmarHardwareDeviceInfo info;
    qxvelmarcaldata::VelmarCalData store = qxvelmarcaldata::createDefaultCalData({0});
};

// Passed as one braced value with the engine first: {false, true} is a board without the engine
// that still has the conversion flag set.
struct Capabilities {
    bool wfmEngine;
    bool sampleRateConversion;
};

// Channel 0 of a session on the board, with the two further verification roots of the expert.
class ArbWfmExpertTest : public test::ModeExpertFixtureOn<ArbBoard> {
protected:
    // The default argument lets the test framework construct the fixture without arguments, giving
    // an engine without sample-rate conversion.
    explicit ArbWfmExpertTest(Capabilities capabilities = {true, false})
        : ModeExpertFixtureOn(capabilities.wfmEngine, capabilities.sampleRateConversion) {}

    // Resolves the roots in this order. A root that raises ends the lambda, so the roots after it
    // are not resolved in that call.
    std::int32_t verifyFailure() {
        return failureOf([this] {
            dataRoot.resolve();
            writeRoot.resolve();
            allocateRoot.resolve();
        });
    }

    // This root and the next must be declared before expert: members are initialised in
    // declaration order, and the expert's initialiser uses both.
    midt::Dependency writeRoot{"Write wfm setting verification root node."};
    midt::Dependency allocateRoot{"Allocate Wfm setting verification root node"};
    ArbWfmExpert expert{hardware,
                        {dataRoot, writeRoot, allocateRoot},
                        constants,
                        channel(),
                        attributes.startTrigger,
                        generation(),
                        *attributes.markerEvents[0],
                        attributes.lockstep,
                        nodes,
                        engineNodes()};
};

TEST_F(ArbWfmExpertTest, TheFullSetSelectsTheArbitraryPathAndPinsTheSampleRateWithoutConversion) {
    // Read before any verification, so the path and the two start requirements are already in
    // place once the expert is built.
    EXPECT_EQ(nodes.arbWfm.fpgaPathSelect.getCoerced(), PathSelect{2});
    EXPECT_EQ(expert.startRequirementCount(), 2u);
    EXPECT_EQ(verifyFailure(), 0);
    EXPECT_TRUE(nodes.arbWfm.featureEnabled.getCoerced());
    EXPECT_TRUE(nodes.scriptFeatureEnabled.getCoerced());
    EXPECT_EQ(nodes.arbWfm.inputSampleRate.getCoerced(), 0.0);

    // Without conversion, moving the sample rate off its default is refused. The reset that
    // follows matters, because otherwise the filter check below could fail on this attribute
    // instead of its own.
    attribute<double>(generation(), attributeId::kArbSampleRate).setDesired(1e6);
    EXPECT_EQ(verifyFailure(), qxtest::kErrorDefaultOnly);
    attribute<double>(generation(), attributeId::kArbSampleRate).reset();
    attribute<bool>(channel().output, attributeId::kDigitalFilterEnabled).setDesired(false);
    EXPECT_EQ(verifyFailure(), qxtest::kErrorDefaultOnly);
    attribute<bool>(channel().output, attributeId::kDigitalFilterEnabled).reset();
    // Passing again shows that both resets cleared the refused values and that neither failure
    // sticks.
    EXPECT_EQ(verifyFailure(), 0);
}

TEST_F(ArbWfmExpertTest, TheDefaultWaveformScriptBecomesTheChannelsSelectedScript) {
    // Gives the mode a waveform it can fall back on, since no handle is chosen here. With it,
    // canStart becomes true and the check before initiating passes.
    hardware.addUnnamedWaveform();
    nodes.outputMode.setCoerced(OutputMode::kOutputArb);
    EXPECT_EQ(verifyFailure(), 0);
    EXPECT_EQ(engineNodes().selectedScriptName.getCoerced(), "arbwfmScript");
    EXPECT_NE(engineNodes().selectedScriptContent.getCoerced().find("generate "), std::string::npos);
    EXPECT_TRUE(engineNodes().canStart.getCoerced());
    EXPECT_EQ(failureOf([&] { expert.validateBeforeInitiate(); }), 0);
}

TEST_F(ArbWfmExpertTest, BeforeInitiateAMissingSequenceIsReportedAndACommittedCanStartChecksNothing) {
    // Both the attribute and the node are set, so code that reads either one sees sequence mode.
    attribute<OutputMode>(generation(), attributeId::kOutputMode).setDesired(OutputMode::kOutputSeq);
    nodes.outputMode.setCoerced(OutputMode::kOutputSeq);
    EXPECT_EQ(verifyFailure(), 0);
    EXPECT_FALSE(engineNodes().canStart.getCoerced());
    // Verification has passed although no sequence exists; the lack shows up as a false canStart
    // and as this code. The literal does not fit a signed 32-bit integer, so the cast turns it
    // into the negative status -1074118635.
    EXPECT_EQ(failureOf([&] { expert.validateBeforeInitiate(); }), static_cast<std::int32_t>(0xBFFA4015));

    // Nothing else changes and the sequence is still missing, so the 0 below proves that a true
    // canStart skips the check.
    engineNodes().canStart.setCoerced(true);
    EXPECT_EQ(failureOf([&] { expert.validateBeforeInitiate(); }), 0);
}

// Zero is refused during verification itself, before validateBeforeInitiate is involved.
TEST_F(ArbWfmExpertTest, ARepeatCountOfZeroFailsVerification) {
    attribute<int>(channel().arbWaveform, attributeId::kArbRepeatCount).setDesired(0);
    EXPECT_EQ(verifyFailure(), static_cast<std::int32_t>(0xBFFA0010));
}

class ArbWfmExpertWithConversionTest : public ArbWfmExpertTest {
protected:
    ArbWfmExpertWithConversionTest() : ArbWfmExpertTest({true, true}) {}
};

TEST_F(ArbWfmExpertWithConversionTest, TheSampleRateReachesTheResampler) {
    // Turning the filter off is accepted here, while the fixture without conversion refuses the
    // same setting.
    attribute<bool>(channel().output, attributeId::kDigitalFilterEnabled).setDesired(false);
    attribute<double>(generation(), attributeId::kArbSampleRate).setDesired(100e6);
    EXPECT_EQ(verifyFailure(), 0);
    // The resampler input is the requested rate times the duplication count: 100e6 * 9 = 900e6.
    EXPECT_EQ(engineNodes().integerSampleDuplication.getCoerced(), 9u);
    EXPECT_EQ(nodes.arbWfm.inputSampleRate.getCoerced(), 900e6);
}

class ArbWfmExpertWithoutEngineTest : public ArbWfmExpertTest {
protected:
    // The conversion flag stays on deliberately, so the test can show that it has no effect when
    // the engine is absent.
    ArbWfmExpertWithoutEngineTest() : ArbWfmExpertTest({false, true}) {}
};

TEST_F(ArbWfmExpertWithoutEngineTest, TheModesAreOffAndEveryArbitraryAttributeIsPinned) {
    // The fixture with an engine has two start requirements; here none are added.
    EXPECT_EQ(expert.startRequirementCount(), 0u);
    EXPECT_EQ(verifyFailure(), 0);
    EXPECT_FALSE(nodes.arbWfm.featureEnabled.getCoerced());
    EXPECT_FALSE(nodes.arbSeq.featureEnabled.getCoerced());
    EXPECT_FALSE(nodes.scriptFeatureEnabled.getCoerced());
    // The path select keeps the value it has with an engine, although the features are off.
    EXPECT_EQ(nodes.arbWfm.fpgaPathSelect.getCoerced(), PathSelect{2});
    EXPECT_EQ(nodes.arbWfm.arbWfmHandle.getCoerced(), -1);
    EXPECT_TRUE(nodes.arbWfm.markers.getCoerced().empty());
    EXPECT_EQ(nodes.arbWfm.analog.digitalCorrectionSettings.getCoerced().gain, 0x4000);
    EXPECT_EQ(nodes.arbWfm.inputSampleRate.getCoerced(), 0.0) << "no conversion builders without the engine";

    struct Pinned {
        AttributeGroup& group;
        std::uint32_t id;
    };
    // The gain is a double, so it is checked apart from the integer attributes in the loop below.
    // As there, one attribute is changed at a time and then reset, which ties a failure to that
    // attribute.
    attribute<double>(channel().arbWaveform, attributeId::kArbGain).setDesired(2.0);
    EXPECT_EQ(verifyFailure(), qxtest::kErrorDefaultOnly);
    attribute<double>(channel().arbWaveform, attributeId::kArbGain).reset();
    for (const Pinned& pinned : {Pinned{channel().arbWaveform, attributeId::kArbRepeatCount},
                                 Pinned{generation(), attributeId::kStreamingWaveformHandle}}) {
        attribute<int>(pinned.group, pinned.id).setDesired(3);
        // The streamed id tells which of the pinned attributes failed the expectation.
        EXPECT_EQ(verifyFailure(), qxtest::kErrorDefaultOnly) << pinned.id;
        attribute<int>(pinned.group, pinned.id).reset();
    }
    attribute<std::string>(channel().script, attributeId::kScriptToGenerate).setDesired("s");
    EXPECT_EQ(verifyFailure(), qxtest::kErrorDefaultOnly);
    attribute<std::string>(channel().script, attributeId::kScriptToGenerate).reset();
    EXPECT_EQ(verifyFailure(), 0);

    // Verification succeeds on this board, so the absent engine is reported only here, with the
    // code that the board's engine getter throws.
    EXPECT_EQ(failureOf([&] { expert.validateBeforeInitiate(); }), kFeatureUnsupported);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
