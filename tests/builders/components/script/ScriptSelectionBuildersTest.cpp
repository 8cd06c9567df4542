/*
 * Runs four builders in one tree and checks which script a channel would generate and whether it
 * may start. The user's script name is settled first and its requirements are tested against the
 * engine. The selection then passes on the user's, the arbitrary-waveform or the sequence script
 * by output mode, and the last builder turns that choice and the scripts' own flags into canStart.
 * The tests write the input nodes by hand, resolve, and read the nodes at the end of the chain.
 */
#include <gtest/gtest.h>

#include "builders/components/common/VerifyStartBuilder.h"
#include "builders/components/script/DefaultUserSelectScriptBuilder.h"
#include "builders/components/script/ScriptRequirementsBuilder.h"
#include "builders/components/script/SelectActiveScriptBuilder.h"
#include "foundation/constants/AttributeIds.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "frameworks/attributeKinds/StandardAttribute.h"
#include "frameworks/midt/nodes/ConstNode.h"
#include "frameworks/midt/nodes/IntermediateNode.h"
#include "tests/builders/BuilderFixture.h"
#include "tests/builders/components/common/EngineFixture.h"
#include "tests/frameworks/attributeKinds/SessionFixture.h"

namespace qxVelmarQXFgenPlugin {
namespace {

template <typename T>
using Node = midt::IntermediateNode<T>;

// One channel's script selection: the user's script, its requirements, the selected script and canStart.
class ScriptSelectionBuildersTest : public test::SessionFixture, public test::EngineFixture {
protected:
    // No builder in this fixture writes the output mode, so the helper does it: it stores the
    // value, then marks the node so that the builders depending on it run again at the next
    // resolve.
    void setOutputMode(OutputMode mode) {
        outputMode.setCoerced(mode);
        midt::DependencyEnabled::markResolveRequired(outputMode);
    }
    template <typename T>
    void setNode(Node<T>& node, const T& value) {
        node.setCoerced(value);
        midt::DependencyEnabled::markResolveRequired(node);
    }
    // Calls validateStart and splits the refusal in two: the code goes to the out parameter, the
    // entries are returned as JSON text. The code is 0 when nothing was refused. The requirements
    // are those of the last resolve, so resolve the tree first.
    std::string startFailure(std::int32_t& code) {
        const test::Refusal refusal = test::refusalOf([this] { requirements.validateStart(); });
        code = refusal.code;
        return refusal.entries;
    }

    // Members are constructed in declaration order, and the builders below take these nodes in
    // their constructors, so the nodes have to stay above them.
    midt::Dependency allocateRoot{"Allocate Wfm setting verification root node"};
    StandardAttribute<std::string> scriptToGenerate{channel0, attributeId::kScriptToGenerate, ""};
    Node<std::string> scriptName{"scriptName"};
    Node<OutputMode> outputMode{"outputMode"};
    Node<bool> scriptCanStart{"canStart"};
    midt::ConstNode<std::string> wfmScriptName{"scriptName", "arbwfmScript"};
    Node<std::string> wfmScriptContent{"scriptContent"};
    midt::ConstNode<std::string> seqScriptName{"scriptName", "arbSeqScript"};
    Node<std::string> seqScriptContent{"scriptContent"};
    Node<bool> seqCanStart{"canStart"};
    Node<std::string> selectedName{"selectedScriptName"};
    Node<std::string> selectedContent{"selectedScriptContent"};
    Node<bool> canStart{"canStart"};

    DefaultUserSelectScriptBuilder userScript{tree, allocateRoot, engine, scriptToGenerate, scriptName};
    ScriptRequirementsBuilder requirements{
        tree, allocateRoot, scriptToGenerate, scriptName, outputMode, scriptCanStart, engine};
    SelectActiveScriptBuilder select{
        tree,          allocateRoot,     outputMode, wfmScriptName, wfmScriptContent,
        seqScriptName, seqScriptContent, scriptName, selectedName,  selectedContent};
    VerifyStartBuilder verifyStart{tree,           allocateRoot, outputMode, selectedName, selectedContent,
                                   scriptCanStart, seqCanStart,  canStart};
};

TEST_F(ScriptSelectionBuildersTest, TheUsersScriptIsTakenAsWrittenOrTheOnlyOneByDefault) {
    addNamedWaveform("wave");
    engine.writeScript("script first\ngenerate wave\nend script");
    setOutputMode(OutputMode::kOutputScript);
    allocateRoot.resolve();
    EXPECT_EQ(scriptName.getCoerced(), "first");
    EXPECT_EQ(selectedName.getCoerced(), "first");
    // In script mode only the name is passed on and the content stays empty, yet canStart is true:
    // here the start hangs on the name and the script's flag, not on the content.
    EXPECT_EQ(selectedContent.getCoerced(), "");
    EXPECT_TRUE(canStart.getCoerced());

    // No attribute or node changes here. The new result shows that each resolve of the root looks
    // at the engine's scripts afresh.
    engine.writeScript("script second\ngenerate wave\nend script");
    allocateRoot.resolve();
    EXPECT_EQ(scriptName.getCoerced(), "") << "two scripts and none named";
    EXPECT_FALSE(canStart.getCoerced()) << "no name, whatever the script's own flag";

    // The script was written as "second". The name is matched without regard to case, and the node
    // keeps the user's spelling.
    scriptToGenerate.recruitErrorInfo().setDesired("SECOND");
    allocateRoot.resolve();
    EXPECT_EQ(scriptName.getCoerced(), "SECOND");
    EXPECT_TRUE(canStart.getCoerced());
}

TEST_F(ScriptSelectionBuildersTest, AStartInScriptModeReportsAMissingScriptOrItsMissingWaveforms) {
    addNamedWaveform("wave");
    engine.writeScript("script first\ngenerate wave\nend script");
    engine.writeScript("script second\ngenerate wave\nend script");
    scriptToGenerate.recruitErrorInfo().setDesired("absent");
    setOutputMode(OutputMode::kOutputScript);
    // A name that matches no script does not make the resolve fail. The error appears only when
    // validateStart is called, with the names that would have been valid.
    tree.resolve();
    std::int32_t code = 0;
    EXPECT_EQ(
        startFailure(code),
        R"([{"type":"usage","usage":"kUsageTypeScriptName","value":"absent","value_type":"string"},)"
        R"({"type":"usage","usage":"kUsageTypeValidChoices","value":["first","second"],"value_type":"string"}])");
    EXPECT_EQ(code, qxzyl::kErrorScriptNotInMem);

    scriptToGenerate.recruitErrorInfo().setDesired("first");
    // The script stays in the engine while the waveform it generates goes, so the name is now
    // found and the refusal lists the missing waveform instead.
    engine.deleteWaveform("wave");
    tree.resolve();
    EXPECT_FALSE(canStart.getCoerced());
    EXPECT_EQ(startFailure(code),
              R"([{"type":"usage","usage":"kUsageTypeWaveformName","value":["wave"],"value_type":"string"},)"
              R"({"type":"usage","usage":"kUsageTypeScriptName","value":"first","value_type":"string"}])");
    // The literal is too large for a signed 32-bit integer and is therefore unsigned; the cast
    // gives the negative code to compare with.
    EXPECT_EQ(code, static_cast<std::int32_t>(0xBFFA9140));

    setOutputMode(OutputMode::kOutputArb);
    tree.resolve();
    startFailure(code);
    EXPECT_EQ(code, 0) << "only script mode is checked";
}

TEST_F(ScriptSelectionBuildersTest, TheSelectedScriptAndCanStartFollowTheOutputMode) {
    struct Case {
        OutputMode mode;
        const char* wfmContent;
        const char* seqContent;
        bool seqCanStart;
        const char* name;
        const char* content;
        bool canStart;
    };
    // In arbitrary-waveform mode empty content clears the name and forbids the start, even with
    // the sequence flag true. In sequence mode the flag alone decides: "S" with false may not
    // start, empty content with true may. The function and frequency-list modes select no script
    // and may start.
    const Case cases[] = {
        {OutputMode::kOutputArb, "W", "S", false, "arbwfmScript", "W", true},
        {OutputMode::kOutputArb, "", "S", true, "", "", false},
        {OutputMode::kOutputSeq, "W", "S", false, "arbSeqScript", "S", false},
        {OutputMode::kOutputSeq, "W", "", true, "", "", true},
        {OutputMode::kOutputFunc, "W", "S", false, "", "", true},
        {OutputMode::kOutputFreqList, "W", "S", false, "", "", true},
    };
    for (const Case& c : cases) {
        setOutputMode(c.mode);
        // setNode deduces its type from both arguments, so a plain character pointer would not
        // compile here.
        setNode(wfmScriptContent, std::string(c.wfmContent));
        setNode(seqScriptContent, std::string(c.seqContent));
        setNode(seqCanStart, c.seqCanStart);
        tree.resolve();
        EXPECT_EQ(selectedName.getCoerced(), c.name);
        EXPECT_EQ(selectedContent.getCoerced(), c.content);
        EXPECT_EQ(canStart.getCoerced(), c.canStart)
            << static_cast<int>(c.mode) << c.wfmContent << c.seqContent;
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
