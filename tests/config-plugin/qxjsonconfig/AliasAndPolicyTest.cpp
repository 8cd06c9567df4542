/*
 * Checks the naming and permission rules for device entries: how numeric suffixes make an alias
 * unique, which entries SimplePolicy lets in or out, and how SimpleRenamer moves an alias from one
 * entry to another. The tests fill a ConfigurationData in memory through addEntries, run one
 * operation and read the aliases back by token. Refusals are compared as codes through raisedCode,
 * where 0 means that nothing was raised. Aliases are compared without regard to case throughout,
 * while the spelling asked for is the one stored.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config-plugin/qxjsonconfig/ConfigurationErrors.h"
#include "config-plugin/qxjsonconfig/SimplePolicy.h"
#include "config-plugin/qxjsonconfig/SimpleRenamer.h"
#include "config-plugin/qxjsonconfig/TextHelpers.h"
#include "tests/config-plugin/qxjsonconfig/StoreFixture.h"

namespace qxjsonconfig {
namespace {

using qxtest::raisedCode;

// Entries "T<alias>" with the given aliases, present and not simulated.
void addEntries(ConfigurationData& data, const std::vector<std::string>& aliases) {
    for (const std::string& alias : aliases) {
        qxjsonlh::OwnedNode persisted = qxjsonlh::createObject();
        qxjsonlh::setObjectItem(persisted.get(), keys::alias, alias);
        qxjsonlh::setObjectItem(persisted.get(), keys::simulated, false);
        qxjsonlh::OwnedNode runTime = qxjsonlh::createObject();
        qxjsonlh::setObjectItem(runTime.get(), keys::is_present, true);
        // The token is fixed when the entry is added: the entry made as FGEN1 stays reachable as
        // TFGEN1 after its alias has changed, which the rename tests rely on.
        data.addDeviceEntry("T" + alias, std::move(persisted), std::move(runTime));
    }
}

std::string aliasOf(const ConfigurationData& data, const std::string& token) {
    return data.getDeviceEntry(token).getString(keys::alias, kPersisted);
}

TEST(TextHelpers, NumericSuffixes) {
    // suffixStart is the index of the first trailing digit, or the length if there is none: in
    // PXI1Slot4 the 1 is not trailing, so it is 8. "_1" is appended unless the character before
    // that index is an underscore, which is why FGEN1_1 and "name_" stay as they are while 123
    // becomes 123_1.
    const struct {
        const char* text;
        std::size_t suffixStart;
        const char* ensured;
    } cases[] = {
        {"FGEN1", 4, "FGEN1_1"}, {"PXI1Slot4", 8, "PXI1Slot4_1"}, {"FGEN1_1", 6, "FGEN1_1"},
        {"name_", 5, "name_"},   {"name", 4, "name_1"},           {"", 0, "_1"},
        {"123", 0, "123_1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(numericSuffixStart(c.text), c.suffixStart);
        EXPECT_EQ(ensureNumericSuffix(c.text), c.ensured);
    }
    // The carry runs through the text from the right: 19 becomes 20, and 099 carries twice into
    // its leading zero and keeps three digits. An empty suffix counts as zero and gives 1.
    for (const auto& [digits, next] : std::vector<std::pair<std::string, std::string>>{
             {"1", "2"}, {"9", "10"}, {"19", "20"}, {"099", "100"}, {"", "1"}})
        EXPECT_EQ(incrementDecimalText(digits), next) << digits;
}

TEST(TextHelpers, UniqueNamesIgnoreCase) {
    const std::vector<std::string> taken{"FGEN1", "fgen1_1", "PXI1Slot4_1", "A_9"};
    EXPECT_EQ(makeUniqueName(taken, "FGEN2"), "FGEN2");
    // Collides with fgen1_1, so the suffix goes from 1 to 2 while the requested spelling "Fgen" is
    // kept.
    EXPECT_EQ(makeUniqueName(taken, "Fgen1_1"), "Fgen1_2");
    EXPECT_EQ(makeUniqueName(taken, "PXI1Slot4_1"), "PXI1Slot4_2");
    EXPECT_EQ(makeUniqueName(taken, "a_9"), "a_10");
    EXPECT_TRUE(containsIgnoringCase("Fgen1", taken));
    // Whole names are compared; being the beginning of FGEN1 does not count.
    EXPECT_FALSE(containsIgnoringCase("FGEN", taken));
}

TEST(SimpleAliasFactory, TheSmallestFreeNumberIgnoringCase) {
    ConfigurationData data;
    SimpleAliasFactory factory("FGEN");
    EXPECT_EQ(factory.makeAlias(nullptr, data), "FGEN1");
    addEntries(data, {"fgen1", "FGEN3"});
    // The gap is filled first: 1 and 3 are taken, so 2 is free. Once FGEN2 is added as well, the
    // next number is 4.
    EXPECT_EQ(factory.makeAlias(nullptr, data), "FGEN2");
    addEntries(data, {"FGEN2"});
    EXPECT_EQ(factory.makeNumberedAlias(data), "FGEN4");
}

TEST(MakePXIAlias, AnAliasInUseGetsTheNextFreeSuffix) {
    ConfigurationData data;
    EXPECT_EQ(makePXIAlias(1, 4, data), "PXI1Slot4");
    addEntries(data, {"pxi1slot4"});
    // The slot number is never counted up to get a free name, since PXI1Slot5 would point at a
    // different slot; a separate suffix is added instead.
    EXPECT_EQ(makePXIAlias(1, 4, data), "PXI1Slot4_1");
    addEntries(data, {"PXI1Slot4_1"});
    EXPECT_EQ(makePXIAlias(1, 4, data), "PXI1Slot4_2");
    EXPECT_EQ(makePXIAlias(12, 17, data), "PXI12Slot17");
}

TEST(SimplePolicy, OnlyPresentSimulatedEntriesOfNewTokensAndAliasesMayBeAdded) {
    ConfigurationData data;
    addEntries(data, {"FGEN1"});
    SimplePolicy policy(&data);
    // The first row is acceptable, and every later one spoils a single condition of it: the token
    // is taken, the alias is taken in another case, the entry is not simulated, it is not present,
    // or it has no alias.
    const struct {
        const char* token;
        const char* persisted;
        const char* runTime;
        std::int32_t code;
    } cases[] = {
        {"SIM:1", R"({"alias":"Sim","simulated":true})", R"({"is_present":true})", 0},
        {"TFGEN1", R"({"alias":"Sim","simulated":true})", R"({"is_present":true})", -52013},
        {"SIM:1", R"({"alias":"fgen1","simulated":true})", R"({"is_present":true})",
         qxerr::catalogue::kErrorNewBoardAliasInUse.code},
        {"SIM:1", R"({"alias":"Sim","simulated":false})", R"({"is_present":true})",
         qxzyl::kErrorCannotAddNonSimulatedDevice},
        {"SIM:1", R"({"alias":"Sim","simulated":true})", R"({"is_present":false})",
         qxzyl::kErrorDevCannotBeAccessed},
        {"SIM:1", R"({"simulated":true})", R"({"is_present":true})", -52006},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.persisted);
        const qxjsonlh::OwnedNode persisted = qxjsonlh::parse(c.persisted);
        const qxjsonlh::OwnedNode runTime = qxjsonlh::parse(c.runTime);
        EXPECT_EQ(raisedCode([&] { policy.validateNewEntry(c.token, persisted.get(), runTime.get()); }),
                  c.code);
        // The row without an alias is malformed rather than refused, so canAddEntry is not asked
        // about it. For the others it must agree with validateNewEntry.
        if (c.code != -52006) {
            EXPECT_EQ(policy.canAddEntry(c.token, persisted.get(), runTime.get()), c.code == 0);
        }
    }
}

TEST(SimplePolicy, APresentBoardCannotBeDeleted) {
    ConfigurationData data;
    // Only the combination of present and not simulated blocks deletion; the other two entries
    // each lack one half of it.
    data.addDeviceEntry("present", qxjsonlh::parse(R"({"simulated":false})"),
                        qxjsonlh::parse(R"({"is_present":true})"));
    data.addDeviceEntry("absent", qxjsonlh::parse(R"({"simulated":false})"),
                        qxjsonlh::parse(R"({"is_present":false})"));
    data.addDeviceEntry("simulated", qxjsonlh::parse(R"({"simulated":true})"),
                        qxjsonlh::parse(R"({"is_present":true})"));
    SimplePolicy policy(&data);
    EXPECT_EQ(raisedCode([&] { policy.requireDeletable(data.getDeviceEntry("present")); }),
              qxzyl::kErrorCannotRemovePresentDevice);
    EXPECT_EQ(raisedCode([&] { policy.requireDeletable(data.getDeviceEntry("absent")); }), 0);
    EXPECT_EQ(raisedCode([&] { policy.requireDeletable(data.getDeviceEntry("simulated")); }), 0);
}

TEST(SimpleRenamer, RenamesAndDisplacesOnlyWhenAsked) {
    ConfigurationData data;
    addEntries(data, {"FGEN1", "FGEN1_1", "PXI1Slot4"});
    SimpleRenamer renamer(data);
    // The new name matches the entry's own alias in another case. That is no collision, and as
    // nobody is displaced the result is null.
    EXPECT_EQ(renamer.rename("TFGEN1", "fgen1", false), nullptr);
    EXPECT_EQ(aliasOf(data, "TFGEN1"), "fgen1");
    // Without permission to displace, a name held by another entry is refused before either alias
    // changes.
    EXPECT_EQ(raisedCode([&] { renamer.rename("TFGEN1", "pxi1slot4", false); }), qxzyl::kErrorAliasCollision);
    EXPECT_EQ(aliasOf(data, "TPXI1Slot4"), "PXI1Slot4");
    // The mover gets the name as asked, and the former holder moves on from PXI1Slot4 to the free
    // PXI1Slot4_1.
    const DeviceEntry* displaced = renamer.rename("TFGEN1_1", "PXI1Slot4", true);
    ASSERT_NE(displaced, nullptr);
    EXPECT_EQ(displaced->getToken(), "TPXI1Slot4");
    EXPECT_EQ(aliasOf(data, "TPXI1Slot4"), "PXI1Slot4_1");
    EXPECT_EQ(aliasOf(data, "TFGEN1_1"), "PXI1Slot4");
    // The holder's alias already ends in a numbered suffix, so that number is raised to 2 instead
    // of a second suffix being added.
    displaced = renamer.rename("TFGEN1", "PXI1Slot4_1", true);
    ASSERT_NE(displaced, nullptr);
    EXPECT_EQ(displaced->getToken(), "TPXI1Slot4");
    EXPECT_EQ(aliasOf(data, "TPXI1Slot4"), "PXI1Slot4_2");
}

// A displacing rename in one copy changes only that copy: every other copy, and any reader of one,
// still sees both entries as they were, and the copy records both entries as touched.
TEST(SimpleRenamer, ADisplacingRenameLeavesTheEntriesOtherCopiesShare) {
    ConfigurationData original;
    addEntries(original, {"Holder", "Mover"});
    ConfigurationData copy(original);
    SimpleRenamer renamer(copy);
    const DeviceEntry* displaced = renamer.rename("TMover", "holder", true);
    ASSERT_NE(displaced, nullptr);
    // The result must point at the copy's own entry, not at the one the original still uses, or a
    // caller would read the old alias.
    EXPECT_EQ(displaced, &copy.getDeviceEntry("THolder"));
    EXPECT_EQ(aliasOf(copy, "THolder"), "Holder_1");
    EXPECT_EQ(aliasOf(copy, "TMover"), "holder");
    EXPECT_EQ(aliasOf(original, "THolder"), "Holder");
    EXPECT_EQ(aliasOf(original, "TMover"), "Mover");
    EXPECT_EQ(copy.touchedTokens(), (std::set<std::string>{"THolder", "TMover"}));
    EXPECT_FALSE(copy.sameDocument(original));
}

TEST(SimpleRenamer, BadNamesAndUnknownTokensChangeNothing) {
    ConfigurationData data;
    addEntries(data, {"FGEN1"});
    SimpleRenamer renamer(data);
    // With 255 characters refused here and 254 accepted below, 254 is the longest alias allowed.
    for (const std::string& name : {std::string("with space"), std::string(), std::string(255, 'a')})
        EXPECT_LT(raisedCode([&] { renamer.rename("TFGEN1", name, true); }), 0) << name;
    // What a wide text's lone surrogate, or a value above U+10FFFF, becomes in UTF-8: no JSON reader
    // takes it, so the store would be refused whole.
    for (const std::string& name : {std::string("a\xED\xA0\x80"), std::string("\xED\xBF\xBFz"),
                                    std::string("b\xF4\x90\x80\x80"), std::string("\xF8\x88\x80\x80\x80")})
        EXPECT_EQ(raisedCode([&] { renamer.rename("TFGEN1", name, true); }),
                  qxerr::catalogue::kErrorInvalidCharInString.code);
    EXPECT_EQ(aliasOf(data, "TFGEN1"), "FGEN1");
    // Four-byte characters are fine up to the highest code point, U+10FFFF, with which this name
    // begins.
    EXPECT_EQ(raisedCode([&] { renamer.rename("TFGEN1", "\xF4\x8F\xBF\xBF\xF0\x9F\x98\x80", true); }), 0);
    EXPECT_EQ(raisedCode([&] { renamer.rename("TFGEN1", std::string(254, 'a'), true); }), 0);
    EXPECT_EQ(raisedCode([&] { renamer.rename("unknown", "Other", true); }),
              qxzyl::kErrorDeviceEntryNotFound);
    EXPECT_EQ(aliasOf(data, "TFGEN1"), std::string(254, 'a'));
}

}  // namespace
}  // namespace qxjsonconfig
