#include "qxWfmScriptCompiler/script/ScriptTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/qxWfmScriptCompiler/ScriptErrorSummary.h"
#include "tests/qxWfmScriptCompiler/script/ScriptProcessorFixture.h"

namespace qxwgen {
namespace {

class ScriptTableTest : public ::testing::Test, protected qxtest::ScriptProcessorFixture {
protected:
    std::shared_ptr<ScriptEntry> stored(const std::string& name, const std::string& body) {
        auto entry = std::make_shared<ScriptEntry>(entryOf("script " + name + " " + body + " end script"));
        entry->downloaded = true;
        table.addScript(name, entry);
        return entry;
    }
    ScriptTable table;
};

TEST_F(ScriptTableTest, NamesDifferingInCaseAreOneScript) {
    addWaveform("a", 64);
    stored("MyScript", "generate a");
    const auto second = stored("myscript", "generate a generate a");
    EXPECT_EQ(table.getScriptCount(), 1u);
    EXPECT_EQ(table.getScriptNames(), (std::vector<std::string>{"MyScript"}));
    EXPECT_EQ(table.getScriptEntry("MYSCRIPT"), second);
    EXPECT_FALSE(second->downloaded);
    EXPECT_TRUE(table.containsScript("myScript"));
}

TEST_F(ScriptTableTest, RemovingTheLoadedScriptForgetsItsName) {
    addWaveform("a", 64);
    stored("one", "generate a");
    stored("two", "generate a");
    table.setLoadedScriptName("One");
    table.removeScript("two");
    EXPECT_EQ(table.getLoadedScriptName(), "One");
    table.removeScript("ONE");
    EXPECT_EQ(table.getLoadedScriptName(), "");
    EXPECT_EQ(table.getScriptCount(), 0u);

    stored("three", "generate a");
    table.setLoadedScriptName("three");
    table.clearScripts();
    EXPECT_EQ(table.getLoadedScriptName(), "");
    EXPECT_EQ(table.getScriptCount(), 0u);
}

TEST_F(ScriptTableTest, UnknownScriptsAreRefused) {
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { table.getScriptEntry("nope"); }, [&] { table.removeScript("nope"); },
             [&] { table.checkWaveformsPresent("nope", nullptr); }}) {
        const auto error = qxtest::summaryOfError(call);
        EXPECT_EQ(static_cast<std::uint32_t>(error.code), 0xBFFA90BDu);
        EXPECT_EQ(error.constant, "qxzyl::kErrorScriptNotInMem");
        EXPECT_EQ(error.entries, "ScriptName=nope");
    }
}

TEST_F(ScriptTableTest, DeletedWaveformsAreReportedMissing) {
    addWaveform("Used", 64);
    addWaveform("kept", 64);
    stored("s", "generate Used wait 16 generate kept repeat 2 generate used end repeat");
    std::vector<std::string> missing{"stale"};
    EXPECT_TRUE(table.checkWaveformsPresent("s", &missing));
    EXPECT_TRUE(missing.empty());
    EXPECT_TRUE(table.isWaveformReferenced("Used"));
    EXPECT_TRUE(table.isWaveformReferenced("used"));
    EXPECT_FALSE(table.isWaveformReferenced("USED"));
    EXPECT_TRUE(table.isWaveformReferenced(""));  // the wait's empty name

    waveforms.removeWaveform("used");
    EXPECT_FALSE(table.checkWaveformsPresent("s", &missing));
    EXPECT_EQ(missing, (std::vector<std::string>{"Used", "used"}));
    EXPECT_FALSE(table.checkWaveformsPresent("S", nullptr));
}

}  // namespace
}  // namespace qxwgen
