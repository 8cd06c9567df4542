/*
 * Checks the terminal table of the boards' topography and the registry that finds a topography by
 * its name. The registry belongs to the whole process, so what a test adds stays there for
 * whatever runs after it. The row checks fetch a terminal by a linear search that throws for an
 * absent name, so a missing terminal fails the test instead of being compared as some other row.
 * The last test fills the registry on purpose and then checks that both the added topography and
 * the boards' own can still be found.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/qxerr/Exception.h"
#include "qxarkra/TopographyInfoRegistration.h"
#include "tests/support/RaisedException.h"

namespace qxark {
namespace {

// Answers a reference into the table itself, so nothing is copied. The comparison with a
// std::string is one of characters, not of pointers.
const TerminalInfo& terminalNamed(const std::string& name) {
    const TopographyInfo& topography = velmarTriggerRouting();
    for (std::uint64_t i = 0; i < topography.terminalCount; ++i) {
        if (topography.terminals[i].name == name)
            return topography.terminals[i];
    }
    throw std::out_of_range(name);
}

TEST(TopographyInfoRegistrationTest, TheBoardsTableHoldsItsTerminalsInOrder) {
    const TopographyInfo& topography = findTopography("velmarTriggerRouting");
    // The addresses are compared because a lookup must answer the registered object and not an
    // equal copy of it.
    ASSERT_EQ(&topography, &velmarTriggerRouting());
    // Stops the test here when the count differs, since index 300 below is the last of 301
    // terminals and would lie outside a shorter table.
    ASSERT_EQ(topography.terminalCount, 301u);
    EXPECT_STREQ(topography.terminals[0].name, "FLOAT");
    EXPECT_STREQ(topography.terminals[300].name, "PFI7");

    std::set<std::string> names;
    for (std::uint64_t i = 0; i < topography.terminalCount; ++i) {
        const TerminalInfo& terminal = topography.terminals[i];
        // The insertion answers false for a name already in the set, which is how a duplicate
        // shows. Unique names also make the first match of the search above the only one.
        EXPECT_TRUE(names.insert(terminal.name).second) << terminal.name;
        EXPECT_EQ(terminal.busName, nullptr);
        EXPECT_FALSE(terminal.isMaskedOut);
        // An alias names a terminal of the table that is no alias itself.
        EXPECT_FALSE(terminalNamed(terminal.canonicalName).isAlias) << terminal.name;
        // A terminal is an alias exactly when its two names differ: "GpioSrc9" stands for
        // "AUX0/PFI7", while "FLOAT" stands for itself. One side is made a std::string so that the
        // texts are compared.
        EXPECT_EQ(terminal.isAlias, std::string(terminal.name) != terminal.canonicalName) << terminal.name;
    }
}

TEST(TopographyInfoRegistrationTest, RowsCarryTheirColumns) {
    struct Row {
        const char* name;
        std::uint32_t id;
        const char* visibility;
        const char* busType;
        std::uint32_t busLine;
        const char* canonicalName;
    };
    // An id does not identify one name: "PXI_Trig3" and its alias "SYNB3" both have 15. Other
    // aliases have an id of their own, such as "GpioSrc17" with 41.
    const Row rows[] = {
        {"FLOAT", 1, "private", nullptr, kNoBusLine, "FLOAT"},
        {"PFI1", 3, "public", nullptr, kNoBusLine, "PFI1"},
        {"AUX0/PFI7", 11, "public", nullptr, kNoBusLine, "AUX0/PFI7"},
        {"PXI_Trig3", 15, "public", "PXI_Trig", 3, "PXI_Trig3"},
        {"SyncClkExported", 23, "public", nullptr, kNoBusLine, "SyncClkExported"},
        {"GpioSrc9", 33, "private", nullptr, kNoBusLine, "AUX0/PFI7"},
        {"GpioSrc17", 41, "private", "PXI_Trig", 7, "PXI_Trig7"},
        {"GpioDest2", 58, "private", nullptr, kNoBusLine, "AUX0/PFI0"},
        {"GpioDest10", 66, "private", "PXI_Trig", 0, "PXI_Trig0"},
        {"HighResGpioDest1", 121, "private", nullptr, kNoBusLine, "PFI1"},
        {"AppSrc26", 178, "private", nullptr, kNoBusLine, "SyncClkExported"},
        {"AppDest1", 199, "private", nullptr, kNoBusLine, "AppSrc6"},
        {"AppDest9", 207, "private", nullptr, kNoBusLine, "AppSrc23"},
        {"AppDest10", 208, "private", nullptr, kNoBusLine, "SyncPulseImported"},
        {"GpioInputToAppDest31", 261, "private", nullptr, kNoBusLine, "GpioInputToAppDest31"},
        {"High", 263, "advanced", nullptr, kNoBusLine, "High"},
        {"0/StartedEvent", 267, "public", nullptr, kNoBusLine, "AppSrc3"},
        {"1/Marker3Event", 283, "public", nullptr, kNoBusLine, "AppSrc15"},
        {"1/ScriptTrigger3", 287, "public", nullptr, kNoBusLine, "AppSrc23"},
        {"SYNB3", 15, "private", "PXI_Trig", 3, "PXI_Trig3"},
        {"PFI2", 6, "private", nullptr, kNoBusLine, "AUX0/PFI2"},
    };
    for (const Row& row : rows) {
        const TerminalInfo& terminal = terminalNamed(row.name);
        EXPECT_EQ(terminal.id, row.id) << row.name;
        EXPECT_STREQ(terminal.visibility, row.visibility) << row.name;
        EXPECT_STREQ(terminal.busType ? terminal.busType : "<none>", row.busType ? row.busType : "<none>")
            << row.name;
        EXPECT_EQ(terminal.busLine, row.busLine) << row.name;
        // Both flags follow from the bus type and are opposites: "PXI_Trig3" is external and not
        // owned, "PFI1" is owned and not external.
        EXPECT_EQ(terminal.isExternal, row.busType != nullptr) << row.name;
        EXPECT_EQ(terminal.isOwned, row.busType == nullptr) << row.name;
        EXPECT_STREQ(terminal.canonicalName, row.canonicalName) << row.name;
    }
}

TEST(TopographyInfoRegistrationTest, ANameOfOtherCaseIsNotFound) {
    const qxtest::Raised failure = qxtest::raisedBy([] { findTopography("VelmarTriggerRouting"); });
    EXPECT_EQ(failure.code, -50003);
    const std::string& detail = failure.detail;
    EXPECT_NE(detail.find(R"("error_constant":"qxpalerr_badSelector")"), std::string::npos) << detail;
    EXPECT_NE(detail.find(R"("qxark_debug":"Topography not found: VelmarTriggerRouting")"), std::string::npos)
        << detail;
}

TEST(TopographyInfoRegistrationTest, TheRegistryHoldsThirtyTwoTopographies) {
    // Static because the registry answers this very object later, so it must outlive the test.
    static const TopographyInfo other{"other", 0, nullptr};
    std::size_t accepted = 0;
    // The same topography may be registered again and takes another place each time, so the loop
    // ends only when the registry is full.
    while (registerTopography(other))
        ++accepted;
    // The boards' own topography took the first place at load time (and earlier runs of this test in
    // the same process may have filled the rest).
    EXPECT_LE(accepted, kMaxTopographies - 1);
    EXPECT_FALSE(registerTopography(other));
    EXPECT_EQ(&findTopography("other"), &other);
    EXPECT_EQ(&findTopography("velmarTriggerRouting"), &velmarTriggerRouting());
}

}  // namespace
}  // namespace qxark
