/*
 * Checks validateGenerationSelection, which decides from the output mode, a script name, a
 * waveform handle and the two tables whether there is exactly one thing to generate. Tests fill
 * the tables step by step and call check after each addition, so an expectation depends on
 * everything added before it in the same test. The returned code tells the outcome, and the detail
 * kept in failure lets a test inspect the error constant and the listed choices.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "experts/components/common/ExpertHelper.h"
#include "frameworks/midt/dependency/FgenDependencyNode.h"
#include "hardware/components/engine/WaveformTable.h"
#include "qxWfmScriptCompiler/DriverScriptValues.h"
#include "qxWfmScriptCompiler/script/ScriptTable.h"
#include "tests/experts/RaisedCode.h"
#include "tests/frameworks/support/ErrorDetail.h"

namespace qxVelmarQXFgenPlugin {
namespace {

class GenerationSelectionTest : public testing::Test {
protected:
    void addWaveform(const std::string& name) {
        // An empty name asks for an unnamed waveform: the table still needs a key, so a unique one
        // is generated, and the entry is marked as not named by the user. That mark is what the
        // arbitrary-waveform rules look at.
        auto position = waveforms.addWaveformEntry(name.empty() ? waveforms.generateUniqueName() : name, 64);
        position->second->setNamedByUser(!name.empty());
    }
    void addScript(const std::string& name, qxwgen::ScriptOrigin origin = qxwgen::ScriptOrigin::kUser) {
        auto entry = std::make_shared<qxwgen::ScriptEntry>();
        entry->origin = origin;
        scripts.addScript(name, std::move(entry));
    }

    // The code the check raises (0 when it passes), keeping the failure's detail in `failure`.
    std::int32_t check(int outputMode, const std::string& scriptName = "", std::int32_t handle = -1) {
        return test::raisedCode(
            [&] {
                validateGenerationSelection(static_cast<OutputMode>(outputMode), scriptName, handle,
                                            waveforms, scripts);
            },
            failure);
    }

    WaveformTable waveforms{std::make_shared<FgenDependencyNode>("waveforms")};
    qxwgen::ScriptTable scripts;
    // Starts out null, so it may be dereferenced only after a check that returned an error.
    std::unique_ptr<qxerr::Status> failure;
};

TEST_F(GenerationSelectionTest, ArbitraryWaveformModeNeedsOneWaveformChosenWithoutAmbiguity) {
    EXPECT_EQ(check(1), static_cast<std::int32_t>(0xBFFA4014));
    EXPECT_EQ(check(1, "", 0), static_cast<std::int32_t>(0xBFFA4014));
    // The expression adds up to the code above: the first two terms give 0xBFFA0000, then 0x4000
    // and 20, which is 0x14, make 0xBFFA4014.
    EXPECT_EQ(qxtest::errorConstantOf(*failure), "((((-2147483647L-1) + 0x3FFA0000L) + 0x4000) + 20L)");
    addWaveform("named");
    // A waveform named by the user is not picked implicitly, even when it is the only one; the
    // code also changes from the one for an empty table.
    EXPECT_EQ(check(1), static_cast<std::int32_t>(0xBFFA4016));
    addWaveform("");
    // One unnamed waveform is an unambiguous default despite the named one beside it. A second
    // unnamed one, added next, makes the choice ambiguous again.
    EXPECT_EQ(check(1), 0);
    addWaveform("");
    EXPECT_EQ(check(1), static_cast<std::int32_t>(0xBFFA4016));
    EXPECT_EQ(qxtest::errorConstantOf(*failure), "((((-2147483647L-1) + 0x3FFA0000L) + 0x4000) + 22L)");
    // An explicit handle settles the ambiguity, while handle 5 matches none of the three entries
    // and has its own code.
    EXPECT_EQ(check(1, "", 1), 0);
    EXPECT_EQ(check(1, "", 5), static_cast<std::int32_t>(0xBFFA829D));
}

TEST_F(GenerationSelectionTest, ScriptModeNeedsANamedOrOnlyScript) {
    EXPECT_EQ(check(102), static_cast<std::int32_t>(0xBFFA407C));
    // This constant is recorded as a plain decimal, the signed value of 0xBFFA407C, rather than as
    // a macro expression.
    EXPECT_EQ(qxtest::errorConstantOf(*failure), "-1074118532");
    addScript("a");
    EXPECT_EQ(check(102), 0);
    addScript("b");
    EXPECT_EQ(check(102), static_cast<std::int32_t>(0xBFFA407D));
    EXPECT_EQ(
        qxtest::orderedDataOf(*failure),
        R"([{"type":"usage","usage":"kUsageTypeValidChoices","value":["a","b"],"value_type":"string"}])");
    // A given name is not looked up in the table here, so an unknown one passes even with two
    // scripts present.
    EXPECT_EQ(check(102, "nonexistent"), 0);
}

// The driver's scripts are told apart by what wrote them: a user's script of the same name counts.
TEST_F(GenerationSelectionTest, TheDriversOwnScriptsAreNeitherCountedNorListed) {
    addScript(qxwfmscriptcompiler::kArbWaveformScriptName, qxwgen::ScriptOrigin::kDriver);
    EXPECT_EQ(check(102), static_cast<std::int32_t>(0xBFFA407C));
    addScript("onlyOne");
    addScript(qxwfmscriptcompiler::kArbSequenceScriptName, qxwgen::ScriptOrigin::kDriver);
    // Three scripts exist, but the two of driver origin are skipped, which leaves onlyOne as the
    // single choice.
    EXPECT_EQ(check(102), 0);
    addScript("ARBWFMSCRIPT");
    EXPECT_EQ(check(102), static_cast<std::int32_t>(0xBFFA407D));
    // The choices do not follow insertion order: onlyOne was added first but is listed second.
    EXPECT_EQ(
        qxtest::orderedDataOf(*failure),
        R"([{"type":"usage","usage":"kUsageTypeValidChoices","value":["ARBWFMSCRIPT","onlyOne"],"value_type":"string"}])");
}

TEST_F(GenerationSelectionTest, OtherModesPassAndUnknownModesFail) {
    // Both tables are empty, so these modes pass without needing a waveform or a script.
    for (int mode : {0, 2, 101})
        EXPECT_EQ(check(mode), 0) << mode;
    EXPECT_EQ(check(3), static_cast<std::int32_t>(0xBFFA2003));
    EXPECT_EQ(qxtest::errorConstantOf(*failure), "((((-2147483647L-1) + 0x3FFA0000L) + 0x2000) + 3L)");
    EXPECT_THAT(std::string(failure->detail), testing::HasSubstr("\"zylator_qxFgen\""));
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
