/*
 * Tests DeviceFrameworkHandle against a scripted service that records its calls. A test sets up
 * boards, replies or failures, calls the handle, then checks both the converted result and the
 * texts and numbers that reached the service. The individual tests cover argument order, UTF-8
 * conversion, notifications and lifetime. A table at the end puts the operations through the same
 * failure check, comparing result, error site and message.
 */
#include <gtest/gtest.h>

#include <functional>

#include "foundation/qxhtl/dsc/Exceptions.h"
#include "foundation/sysapicpp/FrameworkHandle.h"
#include "tests/foundation/sysapicpp/StandInFixture.h"

namespace sysapicpp::test {
namespace {

using qxsysapi::testing::FixtureBoard;
using qxsysapi::testing::fixtureBoard;
using qxsysapi::testing::Interface;

constexpr char kSearchTarget[] = "//localhost/qx-vantor,qxfgen6634";

// The handle lives strictly inside the base fixture: it is instantiated after the base SetUp and
// released before the base TearDown, so it never outlasts the service set up there.
class FrameworkHandleTest : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        framework_.emplace();
        framework_->instantiate();
    }
    void TearDown() override {
        framework_.reset();
        StandInTest::TearDown();
    }

    // The filter is a property bag with only the resource name set, so the name alone selects
    // among the boards. The 2 is passed through and shows up in the recorded numbers.
    std::vector<DeviceAccessor> lookUp(const std::string& resourceName) {
        const DeviceAccessor filter = framework_->createPropertyBag();
        filter.setResourceName(resourceName);
        return framework_->findItems(kSearchTarget, 2, filter);
    }

    // Optional so that it can be built after the base SetUp and destroyed at a chosen moment, even
    // in the middle of a test.
    std::optional<DeviceFrameworkHandle> framework_;
};

TEST_F(FrameworkHandleTest, LookupByResourceNameYieldsTheBoardsProperties) {
    qxsysapi::testing::setBoards({fixtureBoard(L"PXI1Slot2", 0x7A3B, L"/dev/qx/fgen0", L"01A2B3C4"),
                                  fixtureBoard(L"PXI1Slot3", 0x7A3C, L"/dev/qx/fgen1", L"0000FFFF")});
    const std::vector<DeviceAccessor> found = lookUp("PXI1Slot2");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].getProductId(), 0x7A3Bu);
    EXPECT_EQ(found[0].getInterfacePath(), "/dev/qx/fgen0");
    EXPECT_EQ(found[0].getSerialNumber(), "01A2B3C4");
    EXPECT_EQ(found[0].getResourceName(), "PXI1Slot2");
    // Reading the properties above adds nothing to the call record, so the last entry is still the
    // search.
    const auto search = qxsysapi::testing::calls().back();
    EXPECT_EQ(search.texts, std::vector<std::wstring>{L"//localhost/qx-vantor,qxfgen6634"});
    EXPECT_EQ(search.numbers, std::vector<std::uint64_t>{2});
}

TEST_F(FrameworkHandleTest, UnknownNameFindsNothing) {
    qxsysapi::testing::setBoards({fixtureBoard(L"PXI1Slot2", 1, L"/dev/qx/fgen0", L"1")});
    EXPECT_TRUE(lookUp("PXI1Slot9").empty());
    // An unknown target also gives an empty list and not an exception.
    EXPECT_TRUE(framework_->enumItemNames("//localhost/other").empty());
}

TEST_F(FrameworkHandleTest, RefreshWithoutTagsIsRefusedBeforeTheService) {
    try {
        framework_->refreshItemProperties(1, {}, true);
        FAIL() << "no exception";
    } catch (const InvalidArgException& error) {
        EXPECT_EQ(error.hresult(), static_cast<HRESULT>(0x80070057u));
        // A site is compared by header name and line number, so the expected number has to agree
        // with the one the handle reports for this raise.
        EXPECT_EQ(siteOf(error), expectedSite("FrameworkHandle.h", 349));
    }
    // Slot 9 is refreshItemProperties. A count of zero proves that the empty tag list was refused
    // by the handle itself and not by the service.
    EXPECT_EQ(qxsysapi::testing::callCount(Interface::kFramework, 9), 0u);

    qxsysapi::testing::scriptReply(Interface::kFramework, 9, {});
    framework_->refreshItemProperties(7, {0x1005000, 0x1007000}, true);
    // The tag list travels as its length followed by its elements: 7 is the first argument, 2 the
    // number of tags, then both tags, and 1 stands for true.
    EXPECT_EQ(qxsysapi::testing::calls().back().numbers,
              (std::vector<std::uint64_t>{7, 2, 0x1005000, 0x1007000, 1}));
}

TEST_F(FrameworkHandleTest, TextsGoOutWideAndResultsComeBackAsUtf8) {
    // The number 1 in the reply comes back as otherRenamed, and the two texts as the old and new
    // names of the other item.
    qxsysapi::testing::scriptReply(Interface::kFramework, 13, {S_OK, {L"Old\u00E9", L"New"}, {1}, {}, {}});
    // The character U+00E9 is the two bytes C3 A9 in UTF-8 and a single wide character on the
    // service side; the test follows it in both directions.
    const RenameResult renamed = framework_->renameItem("Dev\xC3\xA9", "Dev2", 3);
    EXPECT_TRUE(renamed.otherRenamed);
    EXPECT_EQ(renamed.otherOldName, "Old\xC3\xA9");
    EXPECT_EQ(renamed.otherNewName, "New");
    const auto call = qxsysapi::testing::calls().back();
    EXPECT_EQ(call.texts, (std::vector<std::wstring>{L"Dev\u00E9", L"Dev2"}));
    EXPECT_EQ(call.numbers, std::vector<std::uint64_t>{3});

    // C3 starts a two-byte sequence that never ends. The conversion throws before the call is
    // made, so slot 17 is not reached and nothing is deleted.
    EXPECT_THROW(framework_->deleteItem("\xC3", true), qx::dsc::exception::InvalidSequence);
    EXPECT_EQ(qxsysapi::testing::callCount(Interface::kFramework, 17), 0u);
}

TEST_F(FrameworkHandleTest, CreateItemAnswersTheItemUnlessOnlyChecked) {
    // One scripted reply, with a name and an item, serves both calls below. Only the last argument
    // differs: with true the answer has the name but no item, with false it has both.
    qxsysapi::testing::scriptReply(
        Interface::kFramework, 33,
        {S_OK, {L"FGEN1"}, {}, {fixtureBoard(L"FGEN1", 0x7A3B, L"/dev/qx/fgen3", L"9")}, {}});
    const auto checked = framework_->createItem("//localhost/qxfgen6634", 5, true);
    EXPECT_EQ(checked.name, "FGEN1");
    EXPECT_FALSE(checked.item);
    const auto created = framework_->createItem("//localhost/qxfgen6634", 5, false);
    ASSERT_TRUE(created.item);
    EXPECT_EQ(created.item->getInterfacePath(), "/dev/qx/fgen3");
}

TEST_F(FrameworkHandleTest, FailedImportReportsTheFailedEntries) {
    // The reply combines a failure with two objects. They have to survive the raise, as they tell
    // the caller which entries were refused.
    qxsysapi::testing::scriptReply(
        Interface::kFramework, 36,
        {E_FAIL, {}, {}, {fixtureBoard(L"A", 1, L"", L""), fixtureBoard(L"B", 2, L"", L"")}, {}});
    const std::vector<DeviceAccessor> items{framework_->createPropertyBag(), framework_->createPropertyBag()};
    try {
        framework_->importItems("//localhost/qxfgen6634", items, std::nullopt, 4, {{1, 2}}, true, 9);
        FAIL() << "no exception";
    } catch (const ImportException& error) {
        EXPECT_EQ(error.hresult(), E_FAIL);
        EXPECT_EQ(error.failedEntries().size(), 2u);
        EXPECT_EQ(siteOf(error), expectedSite("FrameworkHandle.h", 666));
    }
    // In order: 2 items, all bits set for the absent optional list, the argument 4, then 1 pair
    // with its values 1 and 2, 1 for true, and 9.
    EXPECT_EQ(qxsysapi::testing::calls().back().numbers,
              (std::vector<std::uint64_t>{2, ~std::uint64_t{0}, 4, 1, 1, 2, 1, 9}));
}

TEST_F(FrameworkHandleTest, RegisteredHandlerPassesNotificationsToTheListener) {
    std::vector<std::string> received;
    // The listener writes to a local variable, so it must not be called after this test ends;
    // resetting the handle below sees to that.
    framework_->setNotificationListener([&](std::uint32_t changeType, const std::vector<std::string>& names) {
        EXPECT_EQ(changeType, kZySysItemRemoved);
        received = names;
    });
    framework_->registerNotificationHandler(kSearchTarget, 0x10);
    qxsysapi::testing::notifyHandlers(kZySysItemRemoved, {L"PXI1Slot\u00E9"});
    // The service sends wide names, and the listener gets them converted to UTF-8.
    EXPECT_EQ(received, std::vector<std::string>{"PXI1Slot\xC3\xA9"});

    framework_->unregisterNotificationHandler(L"//localhost/qx-vantor,qxfgen6634");
    EXPECT_EQ(qxsysapi::testing::notificationHandlerCount(), 0u);
    // Registered a second time to show the other way out: destroying the handle drops the
    // registration without an explicit unregister call.
    framework_->registerNotificationHandler(kSearchTarget, 0x10);
    framework_.reset();
    EXPECT_EQ(qxsysapi::testing::notificationHandlerCount(), 0u);
}

TEST_F(FrameworkHandleTest, FailedInstantiationLeavesTheHandleEmpty) {
    // The final 1 limits the failure to a single call, which is why the second instantiate below
    // succeeds. It is injected after SetUp, so the fixture's own handle is not affected.
    qxsysapi::testing::injectFailure(Interface::kEntryPoint, qxsysapi::testing::kInstantiateFramework2,
                                     E_OUTOFMEMORY, {}, 1);
    DeviceFrameworkHandle handle;
    try {
        handle.instantiate();
        FAIL() << "no exception";
    } catch (const HResultException& error) {
        EXPECT_EQ(error.hresult(), E_OUTOFMEMORY);
        EXPECT_EQ(siteOf(error), expectedSite("FrameworkHandle.h", 33));
    }
    EXPECT_EQ(handle.framework(), nullptr);
    // Using an empty handle raises an exception and does not dereference the null framework
    // pointer. The handle stays usable, and a later instantiate fills it.
    EXPECT_THROW(handle.enumItems(kSearchTarget), UnexpectedException);
    handle.instantiate();
    EXPECT_NE(handle.framework(), nullptr);
}

// Every operation raises a failure of its service call with its own site, and the service's error text
// as message where the call returns one.
struct OperationCase {
    const char* name;
    Interface where;
    // Counted per interface: slot 4 of kFramework is findItems, while slot 4 of
    // kFrameworkExtension is queryExpertRequest. A slot therefore identifies a call only together
    // with the interface.
    unsigned slot;
    // Line in FrameworkHandle.h that the raised error has to report as its site.
    int line;
    // True if the service call has an error text to hand back; the message must be empty
    // otherwise.
    bool returnsErrorText;
    // Takes the handle by reference, as the table is built before any fixture exists. Results of
    // the operations are discarded.
    std::function<void(DeviceFrameworkHandle&)> call;
};

class FrameworkOperationTest : public FrameworkHandleTest,
                               public ::testing::WithParamInterface<OperationCase> {};

TEST_P(FrameworkOperationTest, FailureRaisesWithTheOperationsSite) {
    const OperationCase& operation = GetParam();
    // The text is injected in every case, even where the call cannot return one, so an empty
    // message in those cases is a real check.
    qxsysapi::testing::injectFailure(operation.where, operation.slot, E_FAIL, L"device busy");
    try {
        operation.call(*framework_);
        FAIL() << "no exception";
    } catch (const HResultException& error) {
        EXPECT_EQ(error.hresult(), E_FAIL);
        EXPECT_EQ(siteOf(error), expectedSite("FrameworkHandle.h", operation.line));
        EXPECT_STREQ(error.what(), operation.returnsErrorText ? "device busy" : "");
    }
    // Exactly one call means that the operation reached the service and was not repeated after the
    // failure.
    EXPECT_EQ(qxsysapi::testing::callCount(operation.where, operation.slot), 1u);
}

const std::string kTarget = "//localhost/qxfgen6634";
constexpr Interface kF = Interface::kFramework;

// Argument values matter only as far as the call must reach the service: refreshItemProperties
// needs at least one tag, or it is refused earlier. In findItems the temporary bag lives until the
// whole expression ends, so its raw pointer stays valid during the call. The last function
// supplies the test name suffixes, which must be unique and contain only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    AllOperations, FrameworkOperationTest,
    ::testing::Values(
        OperationCase{"createPropertyBag", kF, 10, 215, false, [](auto& f) { f.createPropertyBag(); }},
        OperationCase{"enumItems", kF, 3, 230, false, [](auto& f) { f.enumItems(kTarget); }},
        OperationCase{"findItems", kF, 4, 247, false,
                      [](auto& f) { f.findItems(kTarget, 2, PropertyBagHandle(bagWith({}).get())); }},
        OperationCase{"enumItemNames", kF, 5, 261, false, [](auto& f) { f.enumItemNames(kTarget); }},
        OperationCase{"getItem", kF, 6, 287, false, [](auto& f) { f.getItem("A"); }},
        OperationCase{"enumExperts", kF, 7, 302, false, [](auto& f) { f.enumExperts(kTarget); }},
        OperationCase{"registerNotificationHandler", kF, 8, 329, false,
                      [](auto& f) { f.registerNotificationHandler(kTarget, 1); }},
        OperationCase{"refreshItemProperties", kF, 9, 354, false,
                      [](auto& f) { f.refreshItemProperties(1, {5}, false); }},
        OperationCase{"setLocale", kF, 11, 362, false, [](auto& f) { f.setLocale(kTarget, 1036); }},
        OperationCase{"request", kF, 12, 368, false, [](auto& f) { f.request(1, nullptr, nullptr); }},
        OperationCase{"renameItem", kF, 13, 384, false, [](auto& f) { f.renameItem("a", "b", 0); }},
        OperationCase{"selfTest", kF, 14, 403, true, [](auto& f) { f.selfTest(1, true); }},
        OperationCase{"setItemAlias", kF, 15, 418, false, [](auto& f) { f.setItemAlias(kTarget, "a", "b"); }},
        OperationCase{"getItemName", kF, 16, 426, false, [](auto& f) { f.getItemName(1, 0); }},
        OperationCase{"deleteItem", kF, 17, 441, false, [](auto& f) { f.deleteItem("a", false); }},
        OperationCase{"getItemDescription", kF, 22, 454, false,
                      [](auto& f) { f.getItemDescription("a", true, 1033); }},
        OperationCase{"copyItem", kF, 23, 470, false,
                      [](auto& f) { f.copyItem(kTarget, "a", "b", true, 2); }},
        OperationCase{"addItem", kF, 24, 487, false, [](auto& f) { f.addItem(kTarget, "a", "e", true); }},
        OperationCase{"moveItem", kF, 25, 499, false, [](auto& f) { f.moveItem("a", kTarget); }},
        OperationCase{"runItemAction", kF, 26, 515, true, [](auto& f) { f.runItemAction("a", 3); }},
        OperationCase{"requestWithFlag", kF, 27, 523, false,
                      [](auto& f) { f.requestWithFlag(true, nullptr, nullptr); }},
        OperationCase{"checkItem", kF, 28, 539, true, [](auto& f) { f.checkItem(1, true, false); }},
        OperationCase{"createItem", kF, 33, 556, true, [](auto& f) { f.createItem(kTarget, 1, false); }},
        OperationCase{"resetItem", kF, 34, 585, true, [](auto& f) { f.resetItem("a", 1); }},
        OperationCase{"enumExpertItems", kF, 35, 596, false,
                      [](auto& f) { f.enumExpertItems("qxfgen6634"); }},
        OperationCase{
            "importItems", kF, 36, 666, false,
            [](auto& f) { f.importItems(kTarget, {}, std::vector<DeviceAccessor>{}, 0, {}, false, 0); }},
        OperationCase{"exportItem", kF, 37, 688, false,
                      [](auto& f) { f.exportItem("a", false, 1, "/tmp/x", 0, 0); }},
        OperationCase{"sendItemRequest", kF, 38, 711, true, [](auto& f) { f.sendItemRequest("a", 1, "in"); }},
        OperationCase{"queryItemRequest", kF, 39, 727, true, [](auto& f) { f.queryItemRequest("a", 1); }},
        OperationCase{"queryExpertRequest", Interface::kFrameworkExtension, 4, 742, true,
                      [](auto& f) { f.queryExpertRequest("qxfgen6634", 1); }}),
    [](const ::testing::TestParamInfo<OperationCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sysapicpp::test
