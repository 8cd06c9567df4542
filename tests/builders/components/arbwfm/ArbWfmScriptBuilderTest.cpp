/*
 * Checks two script builders, one for a single waveform and one for a sequence, through the
 * dependency nodes they read and write. A test puts desired or coerced values into the fixture's
 * inputs, resolves the tree or the allocation root, and compares the text left in each builder's
 * content node. Both builders are given the same root and trigger inputs, so one resolve can run
 * both, and a refusal by one can end the pass before the other has written. An empty active name
 * settles a builder's result before the trigger mode matters.
 */
#include "builders/components/arbwfm/ArbWfmScriptBuilder.h"

#include <gtest/gtest.h>

#include "builders/components/arbseq/ArbSeqScriptBuilder.h"
#include "foundation/constants/AttributeIds.h"
#include "frameworks/attributeKinds/StandardAttribute.h"
#include "frameworks/midt/nodes/ConstNode.h"
#include "frameworks/midt/nodes/IntermediateNode.h"
#include "tests/builders/components/common/Refusal.h"
#include "tests/frameworks/attributeKinds/SessionFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

template <typename T>
using Node = midt::IntermediateNode<T>;
using Numbers = std::vector<std::uint32_t>;

// One channel's default-script inputs and both script builders.
class ScriptBuildersTest : public test::SessionFixture {
protected:
    // Members are initialised in declaration order, so whatever a builder is given must stand
    // above it.
    midt::Dependency allocateRoot{"Allocate Wfm setting verification root node"};
    StandardAttribute<TriggerMode> triggerMode{deviceWide, attributeId::kTriggerMode, TriggerMode::kSingle};
    StandardAttribute<TriggerType> startTriggerType{deviceWide, attributeId::kStartTriggerType,
                                                    TriggerType::kNone};
    StandardAttribute<int> repeatCount{channel0, attributeId::kArbRepeatCount, 2};
    midt::ConstNode<std::string> markerName{"Marker Name", "Marker0"};
    midt::ConstNode<std::string> startTriggerName{"Start Trigger Name", "StartTrigger"};

    Node<std::string> activeWfm{"activeWfm"};
    Node<Numbers> markers{"markers"};
    midt::ConstNode<std::string> wfmScriptName{"scriptName", "arbwfmScript"};
    Node<std::string> wfmContent{"scriptContent"};
    arbwfm::ScriptBuilder wfmBuilder{tree,        allocateRoot, triggerMode,     startTriggerType,
                                     repeatCount, activeWfm,    markers,         wfmScriptName,
                                     wfmContent,  markerName,   startTriggerName};

    // This name does two jobs: while empty, no sequence script is due, and once set it follows
    // "script" in the text. The waveform script has a fixed name instead and is switched by
    // activeWfm.
    Node<std::string> activeSeqScript{"activeArbSeqScriptName"};
    Node<std::vector<std::string>> waveformNames{"waveformNames"};
    Node<Numbers> loopCounts{"loopCounts"};
    Node<Numbers> sampleCounts{"sampleCounts"};
    Node<Numbers> seqMarkers{"markers"};
    Node<std::string> seqContent{"scriptContent"};
    arbseq::ScriptBuilder seqBuilder{
        tree,       allocateRoot, activeSeqScript, triggerMode, startTriggerType, waveformNames,
        loopCounts, sampleCounts, seqMarkers,      seqContent,  markerName,       startTriggerName};
};

TEST_F(ScriptBuildersTest, WithoutAnActiveWaveformOrSequenceBothScriptsAreEmptyWhateverTheTriggerMode) {
    // Mode 9 is outside the valid 1 to 4, so a builder that checked the mode before the active
    // name would refuse here. The "old" texts prove that an empty script is really written, not
    // just left over from the start.
    triggerMode.recruitErrorInfo().setDesired(static_cast<TriggerMode>(9));
    triggerMode.recruitCoercedWriter().setCoerced(static_cast<TriggerMode>(9));
    wfmContent.setCoerced("old");
    seqContent.setCoerced("old");
    allocateRoot.resolve();
    EXPECT_EQ(wfmContent.getCoerced(), "");
    EXPECT_EQ(seqContent.getCoerced(), "");
}

TEST_F(ScriptBuildersTest, TheWaveformScriptFollowsTheDesiredRepeatCountAndMarkers) {
    activeWfm.setCoerced("wfm0");
    markers.setCoerced({100});
    tree.resolve();
    EXPECT_EQ(wfmContent.getCoerced(),
              "script arbwfmScript\nrepeat 2\ngenerate wfm0 Marker0(100)\nend repeat\nend script");

    repeatCount.recruitErrorInfo().setDesired(7);
    markers.setCoerced({});
    // Marks the changed list as due before the second resolve. An empty list must drop the whole
    // Marker0(...) part, not leave empty brackets behind.
    midt::DependencyEnabled::markResolveRequired(markers);
    tree.resolve();
    EXPECT_EQ(wfmContent.getCoerced(),
              "script arbwfmScript\nrepeat 7\ngenerate wfm0\nend repeat\nend script");
}

TEST_F(ScriptBuildersTest, TheSequenceScriptFollowsTheCoercedTriggerModeAndReadsTheStoredBitsSigned) {
    // Desired and coerced differ so that the text tells which of them was read.
    triggerMode.recruitErrorInfo().setDesired(TriggerMode::kContinuous);
    triggerMode.recruitCoercedWriter().setCoerced(TriggerMode::kSingle);
    activeSeqScript.setCoerced("arbSeqScript");
    waveformNames.setCoerced({"wfmA"});
    loopCounts.setCoerced({3});
    sampleCounts.setCoerced({0});
    // Read as a signed 32-bit number these bits are -1, and the generate line then carries no
    // marker. Read unsigned they would be a marker at 4294967295.
    seqMarkers.setCoerced({0xFFFFFFFFu});
    tree.resolve();
    EXPECT_EQ(seqContent.getCoerced(),
              "script arbSeqScript\n\nrepeat 3\ngenerate wfmA\nend repeat\nend script");
}

// The attribute's write takes any number; a mode no script is written for is then refused as the
// attribute's value, by whichever script is due, and the script keeps what it held.
TEST_F(ScriptBuildersTest, AModeNoScriptIsWrittenForIsRefusedAsTheTriggerModesValue) {
    const std::string refusal =
        R"([{"type":"usage","usage":"kUsageTypeAttributeIdentifier","value":1150108,"value_type":"uint32_t"},)"
        R"({"type":"usage","usage":"kUsageTypeInvalidValue","value":7777,)"
        R"("value_type":{"type":"enum","id":1150108,"comment":"Trigger Mode","value_type":"int32_t"}},)"
        R"({"type":"usage","usage":"kUsageTypeValidValues","value":[1,2,3,4],)"
        R"("value_type":{"type":"enum","id":1150108,"comment":"Trigger Mode","value_type":"int32_t"}}])";
    triggerMode.recruitErrorInfo().setDesired(static_cast<TriggerMode>(7777));
    triggerMode.recruitCoercedWriter().setCoerced(static_cast<TriggerMode>(7777));
    wfmContent.setCoerced("old");
    seqContent.setCoerced("old");
    activeWfm.setCoerced("wfm0");
    // Only the waveform script is due here. Its refusal must end the pass before the sequence
    // builder writes: a run with the sequence name still empty would turn seqContent into "" and
    // fail the last check.
    EXPECT_EQ(test::refusalOf(allocateRoot, qxtest::kIviInvalidValue), refusal);
    // With the waveform name cleared, the waveform builder writes an empty script and passes, so
    // the same refusal must now come from the sequence builder.
    activeWfm.setCoerced("");
    activeSeqScript.setCoerced("arbSeqScript");
    waveformNames.setCoerced({"wfmA"});
    loopCounts.setCoerced({1});
    sampleCounts.setCoerced({0});
    seqMarkers.setCoerced({0xFFFFFFFFu});
    EXPECT_EQ(test::refusalOf(allocateRoot, qxtest::kIviInvalidValue), refusal);
    EXPECT_EQ(wfmContent.getCoerced(), "");
    EXPECT_EQ(seqContent.getCoerced(), "old");
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
