#include <gtest/gtest.h>

#include "foundation/qxhtl/dsc/Exceptions.h"
#include "foundation/sysapicpp/PropertyBagAccessors.h"
#include "foundation/sysapicpp/PropertyBagCollection.h"
#include "tests/foundation/sysapicpp/StandInFixture.h"

namespace sysapicpp::test {
namespace {

using qxsysapi::testing::Interface;

class PropertyBagHandleTest : public StandInTest {};

TEST_F(PropertyBagHandleTest, NullBagIsUnexpected) {
    try {
        PropertyBagHandle handle(nullptr);
        FAIL() << "no exception";
    } catch (const UnexpectedException& error) {
        EXPECT_EQ(error.hresult(), E_UNEXPECTED);
        // The whole detail text is compared, so file name, line number and component must match
        // together.
        EXPECT_EQ(siteOf(error), expectedSite("PropertyBagHandle.h", 39));
    }
}

TEST_F(PropertyBagHandleTest, DeviceAccessorReadsTheDriversProperties) {
    const auto bag = bagWith({{kTagProductId, std::uint32_t{0x7A3B}},
                              {kTagInterfacePath, std::wstring(L"/dev/qx/fgen0")},
                              {kTagSerialNumber, std::wstring(L"01A2B3C4")},
                              {kTagRoutingString, std::wstring(L"PXI1Slot2/\u00E9")},
                              {kTagModularInstrumentsFlag, std::uint32_t{1}}});
    // The variable bag holds one reference itself, so the count of 2 checked below leaves exactly
    // one for the accessor and none for the temporary handle.
    const DeviceAccessor device{PropertyBagHandle(bag.get())};
    EXPECT_EQ(device.getProductId(), 0x7A3Bu);
    EXPECT_EQ(device.getInterfacePath(), "/dev/qx/fgen0");
    EXPECT_EQ(device.getSerialNumber(), "01A2B3C4");
    // The stored wide character U+00E9 comes back as the two UTF-8 bytes C3 A9.
    EXPECT_EQ(device.getRoutingString(), "PXI1Slot2/\xC3\xA9");
    EXPECT_TRUE(device.getModularInstrumentsFlag());
    // The three views share one reference.
    EXPECT_EQ(qxsysapi::testing::referenceCount(bag.get()), 2u);
}

// The flag is a comparison with 1, not a test for nonzero: the stored 2 reads as false.
TEST_F(PropertyBagHandleTest, FlagIsTrueOnlyForOne) {
    const auto bag = bagWith({{1, std::uint32_t{2}}, {2, std::uint32_t{1}}, {3, std::uint32_t{0}}});
    const PropertyBagHandle handle(bag.get());
    EXPECT_FALSE(handle.getFlag(1));
    EXPECT_TRUE(handle.getFlag(2));
    EXPECT_FALSE(handle.getFlag(3));
}

TEST_F(PropertyBagHandleTest, FailedReadRaisesTheBagsResult) {
    const auto bag = bagWith({{1, std::int32_t{5}}});
    const PropertyBagHandle handle(bag.get());
    try {
        // The value 5 would fit either type, but it is stored as signed and the unsigned read does
        // not convert it.
        handle.getUInt32(1);
        FAIL() << "no exception";
    } catch (const HResultException& error) {
        EXPECT_EQ(error.hresult(), ZYSYS_E_PROPERTY_TYPE_MISMATCH);
        EXPECT_EQ(siteOf(error), expectedSite("PropertyBagHandle.h", 309));
    }
    // An absent tag raises too. The read after it shows that failed reads leave both the handle
    // and the stored value usable.
    EXPECT_THROW(handle.getString(2), HResultException);
    EXPECT_EQ(handle.getInt32(1), 5);
}

TEST_F(PropertyBagHandleTest, TextAnsweredWithPositiveResultReadsEmpty) {
    const auto bag = bagWith({{1, std::wstring(L"text")}});
    // S_FALSE is positive and so counts as success: the read must not throw, yet there is no text
    // to convert. The injected result hits the first read alone, and the second gets the stored
    // text.
    qxsysapi::testing::injectFailure(Interface::kPropertyBag, 20, S_FALSE, {}, 1);
    const PropertyBagHandle handle(bag.get());
    EXPECT_EQ(handle.getString(1), "");
    EXPECT_EQ(handle.getString(1), "text");
}

TEST_F(PropertyBagHandleTest, WritesConvertTextAndRaiseFailures) {
    const auto bag = bagWith({});
    const SystemAPIPropertyBagAccessor accessor{PropertyBagHandle(bag.get())};
    accessor.setResourceName("Dev\xC3\xA9");
    EXPECT_EQ(accessor.getResourceName(), "Dev\xC3\xA9");
    try {
        // The tag already holds text from the call above, so a number is refused as a type
        // mismatch.
        accessor.setUInt32(kTagResourceName, 1);
        FAIL() << "no exception";
    } catch (const HResultException& error) {
        EXPECT_EQ(error.hresult(), ZYSYS_E_PROPERTY_TYPE_MISMATCH);
        EXPECT_EQ(siteOf(error), expectedSite("PropertyBagHandle.h", 296));
    }
    // C3 announces a two-byte sequence that never comes, so the conversion to wide text fails with
    // its own exception type, not with a result code.
    EXPECT_THROW(accessor.setString(5, "\xC3"), qx::dsc::exception::InvalidSequence);
}

TEST_F(PropertyBagHandleTest, IndexedTagsAreBoundedAndRemovingAMissingTagFails) {
    // 4094 is 0xFFE, so the tag is 0x1065000 + 0xFFE = 0x1065FFE. The limit itself is still
    // allowed; 4095 is the first index refused.
    EXPECT_EQ(PropertyBagHandle::indexedTag(0x1065000, 4094, 4094), 0x1065FFEu);
    try {
        PropertyBagHandle::indexedTag(0x1065000, 4095, 4094);
        FAIL() << "no exception";
    } catch (const FailException& error) {
        EXPECT_EQ(siteOf(error), expectedSite("PropertyBagHandle.h", 318));
    }
    // The temporary returned by bagWith gives up its reference at the end of this statement, so
    // the handle must hold one of its own.
    const PropertyBagHandle handle(bagWith({}).get());
    handle.setDouble(0x102E000, 41.5);
    handle.removeProperty(0x102E000);
    try {
        // Removal is not idempotent: the first call took the property away, so the second reports
        // it as not found.
        handle.removeProperty(0x102E000);
        FAIL() << "no exception";
    } catch (const HResultException& error) {
        EXPECT_EQ(error.hresult(), ZYSYS_E_PROPERTY_NOT_FOUND);
        EXPECT_EQ(siteOf(error), expectedSite("PropertyBagHandle.h", 193));
    }
}

TEST_F(PropertyBagHandleTest, CollectionHoldsTheBagsInOrderAndFailureLeavesTheCallersReference) {
    const std::vector<PropertyBagHandle> bags{PropertyBagHandle(bagWith({{1, std::uint32_t{1}}}).get()),
                                              PropertyBagHandle(bagWith({{1, std::uint32_t{2}}}).get())};
    CQXComPtr<IzySysPropertyBagCollection> collection;
    createPropertyBagCollection(bags, collection);
    ASSERT_TRUE(collection);
    IzySysPropertyBagCollection* first = collection.get();
    std::uint32_t count = 0;
    ASSERT_EQ(collection->getCount(&count), S_OK);
    EXPECT_EQ(count, 2u);
    CQXComPtr<IzySysPropertyBag4> second;
    ASSERT_EQ(collection->getBag(1, second.address()), S_OK);
    // Indexes start at 0, and the collection hands out the same bag object, not a copy.
    EXPECT_EQ(second.get(), bags[1].bag());

    // The builder now fails partway. The caller's pointer must still name the first collection,
    // and anything built before the failure must be released or the fixture's live count is off.
    qxsysapi::testing::injectFailure(Interface::kCollection, 5, E_FAIL, {}, 1);
    EXPECT_THROW(createPropertyBagCollection(bags, collection), HResultException);
    EXPECT_EQ(collection.get(), first);
}

}  // namespace
}  // namespace sysapicpp::test
