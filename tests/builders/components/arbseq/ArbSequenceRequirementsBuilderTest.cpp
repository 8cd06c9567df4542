/*
 * Checks the builder that turns the selected arbitrary sequence into lists of names, loops, sample
 * counts and markers for the script. Tests create waveforms and sequences in the engine, resolve,
 * and read the published nodes. If no sequence can be chosen, resolving still succeeds and
 * publishes defaults; the error appears when validateStart is called. That check applies in
 * sequence mode.
 */
#include "builders/components/arbseq/ArbSequenceRequirementsBuilder.h"

#include <gtest/gtest.h>

#include "foundation/constants/AttributeIds.h"
#include "frameworks/attributeKinds/StandardAttribute.h"
#include "frameworks/midt/nodes/ConstNode.h"
#include "frameworks/midt/nodes/IntermediateNode.h"
#include "tests/builders/BuilderFixture.h"
#include "tests/builders/components/common/EngineFixture.h"
#include "tests/frameworks/attributeKinds/SessionFixture.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using Numbers = std::vector<std::uint32_t>;
using Names = std::vector<std::string>;

class ArbSequenceRequirementsBuilderTest : public test::SessionFixture, public test::EngineFixture {
protected:
    // The body runs after all members exist, the builder included. Without sequence mode
    // validateStart would accept everything and the failure tests would prove nothing.
    ArbSequenceRequirementsBuilderTest() { outputMode.setCoerced(OutputMode::kOutputSeq); }

    // Creates a sequence whose steps each loop twice. The round brackets in Numbers(count, 2) make
    // count elements of value 2; braces would make the two elements count and 2. The empty lists
    // leave sample counts and markers to their defaults.
    std::uint32_t sequenceOf(std::vector<std::uint32_t> waveforms) {
        const std::size_t count = waveforms.size();
        return engine.createSequence(static_cast<std::uint32_t>(count), waveforms, Numbers(count, 2), {}, {})
            .handle;
    }
    // Returns the code validateStart fails with, or 0 if it passes, and hands out the error
    // entries on request.
    std::int32_t startFailure(std::string* orderedData = nullptr) {
        const test::Refusal refusal = test::refusalOf([this] { builder.validateStart(); });
        if (orderedData)
            *orderedData = refusal.entries;
        return refusal.code;
    }
    // The defaults are lists of one neutral element, not empty lists. 0xFFFFFFFF stands for a step
    // without a marker.
    void expectNoSequencePublished() {
        EXPECT_EQ(waveformNames.getCoerced(), Names{""});
        EXPECT_EQ(loopCounts.getCoerced(), Numbers{1});
        EXPECT_EQ(sampleCounts.getCoerced(), Numbers{0});
        EXPECT_EQ(markers.getCoerced(), Numbers{0xFFFFFFFF});
        EXPECT_EQ(activeScriptName.getCoerced(), "");
        EXPECT_FALSE(canStart.getCoerced());
    }

    midt::Dependency allocateRoot{"Allocate Wfm setting verification root node"};
    StandardAttribute<int> sequenceHandle{channel0, attributeId::kArbSequenceHandle, -1};
    midt::ConstNode<std::string> scriptName{"scriptName", "arbSeqScript"};
    midt::IntermediateNode<Names> waveformNames{"waveformNames"};
    midt::IntermediateNode<Numbers> loopCounts{"loopCounts"};
    midt::IntermediateNode<Numbers> sampleCounts{"sampleCounts"};
    midt::IntermediateNode<Numbers> markers{"markers"};
    midt::IntermediateNode<std::string> activeScriptName{"activeArbSeqScriptName"};
    midt::IntermediateNode<bool> canStart{"canStart"};
    midt::IntermediateNode<OutputMode> outputMode{"outputMode"};
    // Declared after the nodes it is given, so it is built after them and destroyed before them.
    ArbSequenceRequirementsBuilder builder{
        tree,         allocateRoot, sequenceHandle,   scriptName, waveformNames, loopCounts,
        sampleCounts, markers,      activeScriptName, canStart,   outputMode,    engine};
};

// The handle attribute still holds -1, meaning no explicit choice, so the single existing sequence
// is taken.
TEST_F(ArbSequenceRequirementsBuilderTest, TheOnlySequencePublishesItsStepsAndCanStart) {
    addNamedWaveform("wfmA");
    addNamedWaveform("wfmB");
    // Relies on the first two waveforms of a fresh engine having the handles 0 and 1.
    sequenceOf({0, 1});
    allocateRoot.resolve();
    EXPECT_EQ(waveformNames.getCoerced(), (Names{"wfmA", "wfmB"}));
    EXPECT_EQ(loopCounts.getCoerced(), (Numbers{2, 2}));
    EXPECT_EQ(sampleCounts.getCoerced(), (Numbers{0, 0}));
    EXPECT_EQ(markers.getCoerced(), (Numbers{0xFFFFFFFF, 0xFFFFFFFF}));
    EXPECT_EQ(activeScriptName.getCoerced(), "arbSeqScript");
    EXPECT_TRUE(canStart.getCoerced());
    EXPECT_EQ(startFailure(), 0);
}

TEST_F(ArbSequenceRequirementsBuilderTest,
       AMissingAmbiguousOrUnknownSequenceKeepsTheDefaultsAndFailsTheStart) {
    // With no sequence at all, resolving must not fail; the error waits for the start.
    tree.resolve();
    expectNoSequencePublished();
    // The literal is too large for a signed int32, so it is cast to the negative code that
    // startFailure returns.
    EXPECT_EQ(startFailure(), static_cast<std::int32_t>(0xBFFA4015));

    addNamedWaveform("wfmA");
    sequenceOf({0});
    // Equal content does not help: with two sequences and handle -1 the choice is ambiguous, which
    // has its own code.
    sequenceOf({0});
    tree.resolve();
    expectNoSequencePublished();
    EXPECT_EQ(startFailure(), static_cast<std::int32_t>(0xBFFA4017));

    // An explicit handle ends the ambiguity, but 999 names no sequence, so a third code is
    // expected.
    sequenceHandle.recruitErrorInfo().setDesired(999);
    tree.resolve();
    EXPECT_EQ(startFailure(), static_cast<std::int32_t>(0xBFFA200C));

    // The handle is still 999, so the start can pass just because the mode changed.
    outputMode.setCoerced(OutputMode::kOutputArb);
    midt::DependencyEnabled::markResolveRequired(outputMode);
    tree.resolve();
    EXPECT_EQ(startFailure(), 0) << "only sequence mode is checked";
}

TEST_F(ArbSequenceRequirementsBuilderTest, ADeletedStepWaveformIsReportedByHandle) {
    addNamedWaveform("wfmA");
    // Kept because the expected error names the waveform by this handle, although the waveform
    // itself is gone by then.
    const std::uint32_t deleted = addNamedWaveform("wfmB");
    const std::uint32_t sequence = sequenceOf({0, deleted});
    sequenceHandle.recruitErrorInfo().setDesired(static_cast<int>(sequence));
    tree.resolve();
    engine.deleteWaveform("wfmB");
    // The deletion concerns a waveform, so the test marks the sequence table's node itself to have
    // the steps looked at again.
    midt::DependencyEnabled::markResolveRequired(*engine.getSequenceTable().getDependencyNode());
    tree.resolve();
    expectNoSequencePublished();
    std::string entries;
    EXPECT_EQ(startFailure(&entries), static_cast<std::int32_t>(0xBFFA40C0));
    // Waveform handles come as a list, while the sequence handle is a single value.
    EXPECT_EQ(entries, R"([{"type":"usage","usage":"kUsageTypeWaveformHandle","value":[)" +
                           std::to_string(deleted) +
                           R"(],"value_type":"int32_t"},)"
                           R"({"type":"usage","usage":"kUsageTypeSequenceHandle","value":)" +
                           std::to_string(sequence) + R"(,"value_type":"int32_t"}])");
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
