/*
 * Walks the terminal table that velmarTriggerRouting() supplies and checks what an iterator
 * answers there, where it stops and what it sends to the device. Attributes are read by name
 * through a getter for text, number or flag, and accepted resets end up in the recording device.
 * The fixture's status runs through a whole test, so one check of its code covers the calls before
 * it. Loops over expected errors take a fresh status per call, because a held error keeps the
 * iterator from acting.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/qxerr/Status.h"
#include "qxarkra/ARKTerminalIterator.h"
#include "tests/qxarkra/RecordingRoutingDevice.h"

namespace qxark {
namespace {

constexpr std::int32_t kBadSelector = -50003;

class ARKTerminalIteratorTest : public ::testing::Test {
protected:
    qxarkra::testing::RecordingRoutingDevice device;
    ARKTerminalIterator terminal{velmarTriggerRouting(), device};
    qxerr::Status status;

    // Searches forward from the current terminal, so a test has to ask for names in table order:
    // SYNB3 can follow PXI_Trig3 because it stands later. ASSERT_FALSE leaves just this helper,
    // and the test body goes on after a miss.
    void moveTo(const std::string& name) {
        while (!terminal.isEnd() && terminal.getStringAttribute("name", status) != name)
            terminal.next(status);
        ASSERT_FALSE(terminal.isEnd()) << name;
    }
};

TEST_F(ARKTerminalIteratorTest, WalksTheTableFromFloatToItsEnd) {
    EXPECT_STREQ(terminal.getStringAttribute("name", status), "FLOAT");
    EXPECT_EQ(terminal.getU32Attribute("id", status), 1u);
    EXPECT_EQ(terminal.getU32Attribute("busLine", status), 0xFFFFFFFFu);
    EXPECT_STREQ(terminal.getStringAttribute("visibility", status), "private");
    int steps = 0;
    // Counts the current terminal before moving on, so the sum is the number of terminals, with
    // FLOAT as the first.
    for (; !terminal.isEnd(); terminal.next(status))
        ++steps;
    EXPECT_EQ(steps, 301);
    EXPECT_EQ(status.code, 0);
}

TEST_F(ARKTerminalIteratorTest, ABusLineTerminalAndAnAlias) {
    moveTo("PXI_Trig3");
    EXPECT_STREQ(terminal.getStringAttribute("busType", status), "PXI_Trig");
    EXPECT_EQ(terminal.getU32Attribute("busLine", status), 3u);
    EXPECT_TRUE(terminal.getBoolAttribute("isExternal", status));
    EXPECT_FALSE(terminal.getBoolAttribute("isOwned", status));
    // Null with a code of 0 is a proper answer here, so callers tell a missing value from a failed
    // read by the status.
    EXPECT_EQ(terminal.getStringAttribute("busName", status), nullptr);
    EXPECT_EQ(status.code, 0);

    moveTo("SYNB3");
    EXPECT_EQ(terminal.getU32Attribute("id", status), 15u);
    EXPECT_TRUE(terminal.getBoolAttribute("isAlias", status));
    EXPECT_STREQ(terminal.getStringAttribute("canonicalName", status), "PXI_Trig3");
    EXPECT_EQ(status.code, 0);
}

TEST_F(ARKTerminalIteratorTest, UnknownAttributeNamesAreBadSelectors) {
    struct Case {
        const char* what;
        bool (*read)(ARKTerminalIterator&, qxerr::Status&);
    };
    // Names match by exact case, and a known name still fails when asked through the getter of
    // another type.
    const Case cases[] = {
        {"Name as text",
         [](ARKTerminalIterator& t, qxerr::Status& s) { return !t.getStringAttribute("Name", s); }},
        {"name as bool",
         [](ARKTerminalIterator& t, qxerr::Status& s) { return !t.getBoolAttribute("name", s); }},
        {"isAlias as number",
         [](ARKTerminalIterator& t, qxerr::Status& s) { return !t.getU32Attribute("isAlias", s); }},
        {"null name",
         [](ARKTerminalIterator& t, qxerr::Status& s) { return !t.getStringAttribute(nullptr, s); }},
    };
    for (const Case& c : cases) {
        qxerr::Status caseStatus;
        EXPECT_TRUE(c.read(terminal, caseStatus)) << c.what;
        EXPECT_EQ(caseStatus.code, kBadSelector) << c.what;
        EXPECT_NE(std::string(caseStatus.detailText()).find("qxpalerr_badSelector"), std::string::npos)
            << c.what;
    }
}

TEST_F(ARKTerminalIteratorTest, PastTheEndReadsAndResetsAreRefusedWithoutARequest) {
    while (!terminal.isEnd())
        terminal.next(status);
    terminal.next(status);
    EXPECT_TRUE(terminal.isEnd());
    for (int read = 0; read < 4; ++read) {
        qxerr::Status readStatus;
        // resetTerminal returns nothing, so the comma expression supplies true and the code below
        // is its real check.
        const bool neutral = read == 0   ? terminal.getStringAttribute("name", readStatus) == nullptr
                             : read == 1 ? !terminal.getBoolAttribute("isAlias", readStatus)
                             : read == 2 ? terminal.getU32Attribute("id", readStatus) == 0
                                         : (terminal.resetTerminal("default", readStatus), true);
        EXPECT_TRUE(neutral) << read;
        EXPECT_EQ(readStatus.code, kBadSelector) << read;
    }
    EXPECT_TRUE(device.resets.empty());
}

TEST_F(ARKTerminalIteratorTest, ResetSendsTheFloatingFlagOnlyForTheExactTypes) {
    moveTo("PFI1");
    terminal.resetTerminal("floating", status);
    terminal.resetTerminal("default", status);
    EXPECT_EQ(status.code, 0);
    // The cast gives the list one element type; a bare nullptr would stop its deduction.
    for (const char* refused : {"Floating", "floating ", "", static_cast<const char*>(nullptr)}) {
        qxerr::Status refusedStatus;
        terminal.resetTerminal(refused, refusedStatus);
        EXPECT_EQ(refusedStatus.code, kBadSelector) << (refused ? refused : "null");
    }
    ASSERT_EQ(device.resets.size(), 2u);
    EXPECT_EQ(device.resets[0].terminalId, 3u);
    EXPECT_EQ(device.resets[0].floating, 1u);
    EXPECT_EQ(device.resets[1].floating, 0u);
}

TEST_F(ARKTerminalIteratorTest, ResetCarriesTheCallersWarningAndReturnsTheDriversError) {
    qxerr::Status::setCode(status, 17);
    device.replyCode = -52005;
    terminal.resetTerminal("default", status);
    ASSERT_EQ(device.resets.size(), 1u);
    // The warning 17 travels to the device with the request, and the error -52005 that comes back
    // replaces it.
    EXPECT_EQ(device.resets[0].incomingCode, 17);
    EXPECT_EQ(status.code, -52005);
    const std::string detail = status.detailText();
    EXPECT_NE(detail.find(R"("file":"routing.cpp")"), std::string::npos) << detail;
    EXPECT_NE(detail.find(R"("component":"qx6634qxf")"), std::string::npos) << detail;

    // An error already held sends nothing.
    terminal.resetTerminal("default", status);
    EXPECT_EQ(device.resets.size(), 1u);
}

}  // namespace
}  // namespace qxark
