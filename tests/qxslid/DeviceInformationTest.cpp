// Finding a board by resource name in the system-configuration service.
#include "qxslid/SystemAPIDeviceInformationRetriever.h"

#include <gmock/gmock.h>

#include <future>
#include <string>

#include "platform/qxsysapi/testing/QxSysApiTesting.h"
#include "qxslid/SysAPIFrameworkMgr.h"
#include "tests/support/StatusCodes.h"

namespace qxslid {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace sysapi = qxsysapi::testing;

// Of two present resources with the same name, the one that has this property set to true gives
// way to the other.
constexpr std::uint32_t kTagPreferredDuplicate = 0x12000000;

// Each test starts without a framework and with the boards it sets.
struct DeviceInformationTest : ::testing::Test {
    // The framework manager and the simulated service keep their state for the whole process, so
    // both are reset before and after each test.
    DeviceInformationTest() {
        testing::resetFrameworkManager();
        sysapi::reset();
    }
    ~DeviceInformationTest() override {
        testing::resetFrameworkManager();
        sysapi::reset();
    }

    struct Lookup {
        DeviceInformation info;
        std::int32_t code;
        std::string detail;
    };
    // Runs one lookup with a fresh status and copies the code and detail out of it, because the
    // status ends with this function.
    static Lookup lookUp(const char* resourceName) {
        qxerr::Status status;
        const DeviceInformation info =
            deviceInformationRetriever().getDeviceInformation(resourceName, status);
        return {info, status.code, status.detailText()};
    }
};

// The parts all differ, so fields that were swapped or shifted while being read would show.
constexpr GUID kBoardGuid{0x11223344, 0x5566, 0x7788, {1, 2, 3, 4, 5, 6, 7, 8}};

// A present board with its identifier; `properties` come after it and win.
sysapi::FixtureBoard board(const wchar_t* name, std::vector<sysapi::Property> properties = {}) {
    // Unless a test overrides them, a board has product 0x7A6C and the serial number text "1A2B".
    sysapi::FixtureBoard fixture = sysapi::fixtureBoard(name, 0x7A6C, L"/dev/qx0", L"1A2B");
    fixture.properties = {{0x1022000, kBoardGuid}};
    fixture.properties.insert(fixture.properties.end(), properties.begin(), properties.end());
    return fixture;
}

TEST_F(DeviceInformationTest, AnUnknownResourceIsNotFound) {
    sysapi::setBoards({board(L"PXI1Slot2")});
    const Lookup lookup = lookUp("PXI1Slot9");
    EXPECT_EQ(lookup.code, qxtest::kIviResourceUnknown);
    EXPECT_THAT(lookup.detail, HasSubstr(R"("error_constant":"errorCodeIfAliasNotFound")"));
    // The original error is 0 because the service did not fail; the name is just not among its
    // boards.
    EXPECT_THAT(lookup.detail, HasSubstr(R"("comment":"Original error: 0")"));
    EXPECT_EQ(lookup.info.serialNumber, 0u);
}

TEST_F(DeviceInformationTest, ReadsTheBoardsProperties) {
    // 0x103E000 gives a product that differs from the fixture's 0x7A6C, so the check below shows
    // which of the two wins.
    sysapi::setBoards({board(L"PXI1Slot3", {{0x103E000, std::uint32_t{0x7A6D}}, {0x1009000, true}})});
    const Lookup lookup = lookUp("PXI1Slot3");
    ASSERT_EQ(lookup.code, 0) << lookup.detail;
    EXPECT_EQ(lookup.info.deviceId.data1, 0x11223344u);
    EXPECT_EQ(lookup.info.deviceId.data3, 0x7788u);
    EXPECT_THAT(lookup.info.deviceId.data4, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
    EXPECT_EQ(lookup.info.productId, 0x7A6Du);
    EXPECT_TRUE(lookup.info.isSimulated);
    EXPECT_EQ(lookup.info.serialNumber, 0x1A2Bu);
}

TEST_F(DeviceInformationTest, BuildsTheIdentifierFromTheLocationAndFallsBackToTheFamilyProduct) {
    // An all-zero identifier makes the lookup build one from the location. 0x1018000 becomes
    // data1, and 0x1019000 is split: of 0x00340056 the low half 0x56 goes to data2 and the high
    // half 0x34 to data3. 0x101A000 ends up in the third byte of data4.
    const std::vector<sysapi::Property> location = {{0x1022000, GUID{}},
                                                    {0x1002000, std::uint32_t{1}},
                                                    {0x1018000, std::uint32_t{0x12}},
                                                    {0x1019000, std::uint32_t{0x00340056}},
                                                    {0x101A000, std::uint32_t{0x78}}};
    sysapi::setBoards({board(L"PXI1Slot4", location)});
    const Lookup lookup = lookUp("PXI1Slot4");
    ASSERT_EQ(lookup.code, 0) << lookup.detail;
    EXPECT_EQ(lookup.info.deviceId.data1, 0x12u);
    EXPECT_EQ(lookup.info.deviceId.data2, 0x56u);
    EXPECT_EQ(lookup.info.deviceId.data3, 0x34u);
    EXPECT_THAT(lookup.info.deviceId.data4, ElementsAre(0, 0, 0x78, 0, 0, 0, 0, 0));
    EXPECT_EQ(lookup.info.productId, 0x7A6Cu) << "from 0x1005000";

    // With a zero identifier, a 0x1002000 of 2 and no location values there is nothing to build
    // from, so the lookup fails instead of answering a zero identifier.
    sysapi::setBoards({board(L"PXI1Slot4", {{0x1022000, GUID{}}, {0x1002000, std::uint32_t{2}}})});
    EXPECT_EQ(lookUp("PXI1Slot4").code, -52003);
}

TEST_F(DeviceInformationTest, SerialNumbersAreHexadecimal) {
    // A leading blank and a "0x" prefix are accepted, and an empty text is 0 without an error.
    // "zz12" is refused although digits follow later in the text.
    const struct {
        const wchar_t* serial;
        std::int32_t code;
        std::uint32_t number;
    } cases[] = {{L"1A2B", 0, 0x1A2B}, {L" 0xff", 0, 0xFF}, {L"", 0, 0}, {L"zz12", -52003, 0}};
    for (const auto& c : cases) {
        sysapi::FixtureBoard fixture = board(L"PXI1Slot5");
        fixture.serialNumber = c.serial;
        sysapi::setBoards({fixture});
        const Lookup lookup = lookUp("PXI1Slot5");
        EXPECT_EQ(lookup.code, c.code);
        EXPECT_EQ(lookup.info.serialNumber, c.number);
        if (c.code != 0) {
            EXPECT_THAT(lookup.detail, HasSubstr(R"("usage":"Integer not found in string!")"));
        }
    }
}

TEST_F(DeviceInformationTest, PrefersTheUnflaggedOfTwoPresentResources) {
    sysapi::FixtureBoard absent = board(L"PXI1Slot6");
    absent.present = false;
    // The absent board drops out first and the flagged one gives way to the last. Only the last
    // has 0x1009000 set, so isSimulated tells which board was chosen.
    sysapi::setBoards({absent, board(L"PXI1Slot6", {{kTagPreferredDuplicate, true}}),
                       board(L"PXI1Slot6", {{0x1009000, true}})});
    const Lookup lookup = lookUp("PXI1Slot6");
    ASSERT_EQ(lookup.code, 0) << lookup.detail;
    EXPECT_TRUE(lookup.info.isSimulated) << "the unflagged one";

    // Two present boards without the flag cannot be told apart, so the lookup fails rather than
    // take the first. The original error is set here, unlike for a name that is not found.
    sysapi::setBoards({board(L"PXI1Slot6"), board(L"PXI1Slot6")});
    const Lookup ambiguous = lookUp("PXI1Slot6");
    EXPECT_EQ(ambiguous.code, qxtest::kIviResourceUnknown);
    EXPECT_THAT(ambiguous.detail, HasSubstr("Original error: -2147220619"));

    sysapi::setBoards({absent});
    EXPECT_EQ(lookUp("PXI1Slot6").code, qxtest::kIviResourceUnknown);
}

TEST_F(DeviceInformationTest, AFailedInstantiationIsNotRetried) {
    sysapi::setBoards({board(L"PXI1Slot2")});
    // E_FAIL is 0x80004005, which reads -2147467259 as a signed number in the detail below.
    sysapi::injectFailure(sysapi::Interface::kEntryPoint, sysapi::kInstantiateFramework3, E_FAIL);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Lookup lookup = lookUp("PXI1Slot2");
        EXPECT_EQ(lookup.code, qxtest::kIviResourceUnknown);
        EXPECT_THAT(lookup.detail, HasSubstr("Original error: -2147467259"));
    }
    // The second lookup repeats the stored failure without another call to the entry point.
    EXPECT_EQ(sysapi::callCount(sysapi::Interface::kEntryPoint, sysapi::kInstantiateFramework3), 1u);
}

TEST_F(DeviceInformationTest, ConcurrentFirstLookupsShareOneInstantiation) {
    sysapi::setBoards({board(L"PXI1Slot2")});
    // The async policy gives each lookup a thread of its own; the default policy might defer it
    // until get() and the two would never overlap.
    auto first = std::async(std::launch::async, [] { return lookUp("PXI1Slot2").code; });
    auto second = std::async(std::launch::async, [] { return lookUp("PXI1Slot2").code; });
    EXPECT_EQ(first.get(), 0);
    EXPECT_EQ(second.get(), 0);
    EXPECT_EQ(sysapi::callCount(sysapi::Interface::kEntryPoint, sysapi::kInstantiateFramework3), 1u);
    const auto calls = sysapi::calls();
    // Stops the test before front() is called on an empty list.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().texts.front(), L"qxfgen6634");
}

}  // namespace
}  // namespace qxslid
