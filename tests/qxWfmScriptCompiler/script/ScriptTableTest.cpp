/*
 * Tests the table that keeps translated scripts by name and origin. Scripts come from the
 * fixture's entryOf, are put in through stored, and are then looked up, marked as loaded, removed
 * or checked for missing waveforms. Script names match in any case, and a user's script and a
 * driver's script of the same name live side by side. Waveforms must be added before a script that
 * uses them is stored, since storing translates it.
 */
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
    // The entry is marked downloaded before it goes in, so a test can see addScript clear the
    // mark. The pointer returned is the very entry the table holds, which lets tests compare by
    // identity.
    std::shared_ptr<ScriptEntry> stored(const std::string& name, const std::string& body,
                                        ScriptOrigin origin = ScriptOrigin::kUser) {
        auto entry = std::make_shared<ScriptEntry>(entryOf("script " + name + " " + body + " end script"));
        entry->downloaded = true;
        entry->origin = origin;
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
    // The second write replaces the entry but the list keeps the spelling of the first.
    EXPECT_EQ(table.getScriptNames(), (std::vector<std::string>{"MyScript"}));
    EXPECT_EQ(table.getScriptEntry("MYSCRIPT", ScriptOrigin::kUser), second);
    EXPECT_FALSE(second->downloaded);
    EXPECT_TRUE(table.containsScript("myScript"));
}

TEST_F(ScriptTableTest, RemovingTheLoadedScriptForgetsItsName) {
    addWaveform("a", 64);
    stored("one", "generate a");
    stored("two", "generate a");
    // The loaded name is kept as spelled in this call, One, although the script was stored as one.
    // Removing another script leaves it; removing the script itself under yet another spelling
    // clears it, as does clearing the table.
    table.setLoadedScript("One", ScriptOrigin::kUser);
    table.removeScript("two");
    EXPECT_EQ(table.getLoadedScriptName(), "One");
    table.removeScript("ONE");
    EXPECT_EQ(table.getLoadedScriptName(), "");
    EXPECT_EQ(table.getScriptCount(), 0u);

    stored("three", "generate a");
    table.setLoadedScript("three", ScriptOrigin::kUser);
    table.clearScripts();
    EXPECT_EQ(table.getLoadedScriptName(), "");
    EXPECT_EQ(table.getScriptCount(), 0u);
}

// The driver's script of a waveform or a sequence and a user's script of the same name are two scripts:
// the user's is listed, counted, found and deleted by the name, the driver's only by its origin.
TEST_F(ScriptTableTest, AUsersScriptNamedAsOneOfTheDriversIsTheUsers) {
    addWaveform("a", 64);
    const auto drivers = stored("arbwfmScript", "generate a", ScriptOrigin::kDriver);
    // Set again after the store, because addScript may have cleared it; the later check needs it
    // true to show that the user's write did not touch this entry.
    drivers->downloaded = true;
    EXPECT_EQ(table.getScriptCount(), 0u);
    EXPECT_TRUE(table.getScriptNames().empty());
    EXPECT_FALSE(table.containsScript("arbwfmScript"));

    const auto users = stored("ARBWFMSCRIPT", "generate a generate a");
    table.setLoadedScript("arbwfmScript", ScriptOrigin::kDriver);
    EXPECT_EQ(table.getScriptNames(), (std::vector<std::string>{"ARBWFMSCRIPT"}));
    EXPECT_EQ(table.getScriptEntry("arbwfmscript", ScriptOrigin::kUser), users);
    EXPECT_EQ(table.getScriptEntry("arbwfmscript", ScriptOrigin::kDriver), drivers);
    EXPECT_TRUE(drivers->downloaded) << "the user's write replaced the driver's script";
    // The loaded script is identified by name and origin together, so the user's script of the
    // same name does not count as loaded.
    EXPECT_FALSE(table.isLoadedScript("arbwfmScript", ScriptOrigin::kUser));

    table.removeScript("arbwfmScript");
    EXPECT_EQ(table.getScriptCount(), 0u);
    EXPECT_EQ(table.getScriptEntry("arbwfmScript", ScriptOrigin::kDriver), drivers);
    EXPECT_TRUE(table.isLoadedScript("ArbWfmScript", ScriptOrigin::kDriver));
}

// The table is empty here. An unknown script is an error even for checkWaveformsPresent, whose
// false result is kept for known scripts with missing waveforms.
TEST_F(ScriptTableTest, UnknownScriptsAreRefused) {
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { table.getScriptEntry("nope", ScriptOrigin::kUser); }, [&] { table.removeScript("nope"); },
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
    // The old content must disappear: the list is replaced by the result and not appended to.
    std::vector<std::string> missing{"stale"};
    EXPECT_TRUE(table.checkWaveformsPresent("s", &missing));
    EXPECT_TRUE(missing.empty());
    EXPECT_TRUE(table.isWaveformReferenced("Used"));
    EXPECT_TRUE(table.isWaveformReferenced("used"));
    // Unlike script names, waveform references are compared exactly as the script spells them,
    // here Used and used.
    EXPECT_FALSE(table.isWaveformReferenced("USED"));
    EXPECT_TRUE(table.isWaveformReferenced(""));  // the wait's empty name

    // One removal takes away the waveform behind both spellings. The missing names are then listed
    // as written, in script order, and kept is not among them. The list may also be null when just
    // the answer is wanted.
    waveforms.removeWaveform("used");
    EXPECT_FALSE(table.checkWaveformsPresent("s", &missing));
    EXPECT_EQ(missing, (std::vector<std::string>{"Used", "used"}));
    EXPECT_FALSE(table.checkWaveformsPresent("S", nullptr));
}

}  // namespace
}  // namespace qxwgen
