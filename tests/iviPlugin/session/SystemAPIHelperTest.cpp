// Resolving a resource name into the board's item of the system-configuration service.
#include "iviPlugin/session/SystemAPIHelper.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "foundation/qxerr/Exception.h"
#include "foundation/sysapicpp/HResultException.h"
#include "platform/qxsysapi/testing/QxSysApiTesting.h"
#include "tests/support/RaisedException.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using ::testing::HasSubstr;
namespace sysapi = qxsysapi::testing;

// Checks how SystemAPIDeviceAccessor turns a resource name into one board. The whole lookup runs
// in its constructor: it searches the configuration service for the name, then goes through the
// item's expert entries and accepts the board only if the driver's own entry, qxfgen6634, lists
// that name. Each test therefore sets the simulated service's boards first and constructs the
// accessor afterwards. Refusals by the driver arrive as a code with a detail text, while failures
// of the service keep their own exception types.
constexpr std::int32_t kAmbiguous = static_cast<std::int32_t>(0xBFFA9175);

// The simulated service is shared by the whole program, so it is reset on both sides of a test: no
// boards come in from an earlier one and none are left for the next.
struct SystemAPIHelperTest : ::testing::Test {
    SystemAPIHelperTest() { sysapi::reset(); }
    ~SystemAPIHelperTest() override { sysapi::reset(); }
};

// Entry 0's listed name shares its tag with the item's own listed name, the search key.
sysapi::FixtureBoard board(const wchar_t* name, std::vector<sysapi::ExpertEntry> experts) {
    // Each board has the same identifier, path and serial number; tests vary only the name and the
    // expert entries. In an entry, the second text is the expert's own name for the board and the
    // third is the name it lists.
    sysapi::FixtureBoard fixture = sysapi::fixtureBoard(name, 0x78DA, L"/dev/qx/fgen0", L"01A2B3C4");
    fixture.experts = std::move(experts);
    // Replaces whatever properties the fixture came with. The first test reads these two back as
    // the routing string and the modular-instruments flag.
    fixture.properties = {{0x1600A000, std::wstring(L"route:PXI1Slot2")}, {0x10002000, std::uint32_t{1}}};
    return fixture;
}

// The code and detail of a refused lookup.
std::pair<std::int32_t, std::string> refusalOf(const char* resourceName) {
    const qxtest::Raised refused = qxtest::raisedBy([&] { SystemAPIDeviceAccessor accessor(resourceName); });
    return {refused.code, refused.detail};
}

TEST_F(SystemAPIHelperTest, TheDriversEntryMayListTheNameInOtherCaseAndGivesTheBoardsProperties) {
    // The driver's entry stands second and in lower case, so neither its position nor its case may
    // matter to the match.
    sysapi::setBoards({board(
        L"PXI1Slot2", {{L"qx-vantor", L"Vantor3", L"PXI1Slot2"}, {L"qxfgen6634", L"Dev1", L"pxi1slot2"}})});
    const SystemAPIDeviceAccessor device("PXI1Slot2");
    EXPECT_EQ(device.getSubsystemId(), 0x78DAu);
    EXPECT_EQ(device.getInterfacePath(), "/dev/qx/fgen0");
    EXPECT_EQ(device.getSerialNumber(), "01A2B3C4");
    EXPECT_EQ(device.getRoutingString(), "route:PXI1Slot2");
    EXPECT_TRUE(device.getModularInstrumentsFlag());
    EXPECT_EQ(device.getVantorResourceName(), "Vantor3");
    // The search must still be the last call on record after all the getters above have run.
    const sysapi::CallRecord search = sysapi::calls().back();
    EXPECT_EQ(search.texts, std::vector<std::wstring>{L"//localhost/qx-vantor,qxfgen6634"});
    EXPECT_EQ(search.numbers, std::vector<std::uint64_t>{2});
}

TEST_F(SystemAPIHelperTest, ABoardWithoutVantorEntryHasAnEmptyVantorName) {
    // Only the driver's entry is required; a missing qx-vantor entry is no error.
    sysapi::setBoards({board(L"PXI1Slot2", {{L"qxfgen6634", L"Dev1", L"PXI1Slot2"}})});
    EXPECT_EQ(SystemAPIDeviceAccessor("PXI1Slot2").getVantorResourceName(), "");
}

TEST_F(SystemAPIHelperTest, NamesThatDoNotDenoteExactlyOneBoardOfThisDriverAreRefused) {
    struct Case {
        const char* what;
        std::vector<sysapi::FixtureBoard> boards;
        const char* resourceName;
        std::int32_t code;
        // A fragment looked for in the detail text; for the null name it holds the component
        // instead of a usage.
        const char* usage;
    };
    const std::vector<sysapi::ExpertEntry> listed{{L"qxfgen6634", L"Dev1", L"PXI1Slot2"}};
    // Two matching items are refused with a code of their own, though each alone would be
    // accepted. A qx-vantor entry that lists the right name does not help when the driver's entry
    // differs or is absent: both count as an unknown resource.
    const Case cases[] = {
        {"unknown name",
         {board(L"PXI1Slot2", listed)},
         "PXI1Slot9",
         qxtest::kIviResourceUnknown,
         R"("usage":"kUsageTypeInvalidIdentifier","value":"PXI1Slot9")"},
        {"two items",
         {board(L"PXI1Slot2", listed), board(L"PXI1Slot2", listed)},
         "PXI1Slot2",
         kAmbiguous,
         R"("usage":"kUsageTypeRequestedDeviceName","value":"PXI1Slot2")"},
        {"driver lists another name",
         {board(L"PXI1Slot2", {{L"qx-vantor", L"V", L"PXI1Slot2"}, {L"qxfgen6634", L"Dev1", L"PXI1Slot3"}})},
         "PXI1Slot2",
         qxtest::kIviResourceUnknown,
         R"("usage":"kUsageTypeInvalidIdentifier","value":"PXI1Slot2")"},
        {"no entry of the driver",
         {board(L"PXI1Slot2", {{L"qx-vantor", L"V", L"PXI1Slot2"}})},
         "PXI1Slot2",
         qxtest::kIviResourceUnknown,
         R"("usage":"kUsageTypeInvalidIdentifier","value":"PXI1Slot2")"},
        {"null name", {}, nullptr, qxtest::kIviNullPointer, R"("component":"qx6634qxfgenplugin")"},
    };
    for (const Case& c : cases) {
        // Replaces the boards of the case before, so that the cases do not add up.
        sysapi::setBoards(c.boards);
        const auto [code, detail] = refusalOf(c.resourceName);
        EXPECT_EQ(code, c.code) << c.what;
        EXPECT_THAT(detail, HasSubstr(c.usage)) << c.what;
    }
}

TEST_F(SystemAPIHelperTest, AnExpertListPastTheLastIndexableEntryFailsAfterReadingIt) {
    std::vector<sysapi::ExpertEntry> experts(4096, {L"other", L"X", L"X"});
    // Index 4094 is the 4095th entry. With 4096 entries the lookup fails even though the driver's
    // matching entry lies within the readable range, so it is the length of the list that is
    // refused.
    experts[4094] = {L"qxfgen6634", L"Dev1", L"PXI1Slot2"};
    sysapi::setBoards({board(L"PXI1Slot2", experts)});
    // Caught by hand rather than with EXPECT_THROW, because the result code and the detail are
    // checked as well.
    try {
        SystemAPIDeviceAccessor device("PXI1Slot2");
        FAIL() << "accepted";
    } catch (const sysapicpp::FailException& e) {
        EXPECT_EQ(e.hresult(), static_cast<HRESULT>(0x80004005));
        EXPECT_THAT(std::string(e.detail()), HasSubstr(R"("line":357)"));
    }
    // Drops the last entry, so that the driver's entry becomes the final one of 4095 and is still
    // found.
    experts.pop_back();
    sysapi::setBoards({board(L"PXI1Slot2", experts)});
    EXPECT_EQ(SystemAPIDeviceAccessor("PXI1Slot2").getSubsystemId(), 0x78DAu) << "4095 entries are read";
}

TEST_F(SystemAPIHelperTest, AServiceFailureOnAnEntryPropertyIsRaised) {
    sysapi::FixtureBoard broken = board(L"PXI1Slot2", {{L"qxfgen6634", L"Dev1", L"PXI1Slot2"}});
    // Added to the two properties board() sets. The text cannot be read as the value the lookup
    // wants, and that failure must surface as the service's exception, not as an unknown resource.
    broken.properties.push_back({0x1037000, std::wstring(L"not a number")});
    sysapi::setBoards({broken});
    EXPECT_THROW(SystemAPIDeviceAccessor("PXI1Slot2"), sysapicpp::HResultException);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
