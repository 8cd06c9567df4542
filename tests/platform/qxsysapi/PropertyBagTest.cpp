/*
 * Exercises a property bag through its COM-style interface, judging each call by its status code
 * and by what it leaves in the output argument. The fixture gives each test a new, empty bag and
 * drops it before the base class compares live object counts, so a reference a test forgets to
 * release fails that test. Enumerators handed out by the bag are read and released in one helper.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/qxsysapi/TestSupport.h"

namespace qxsysapi::test {
namespace {

class PropertyBagTest : public StandInTest {
protected:
    void SetUp() override {
        // The base class records the live object count here, so the bag has to be created
        // afterwards to be counted as the test's own.
        StandInTest::SetUp();
        bag_.reset(testing::createBag({}));
    }
    void TearDown() override {
        // The member would otherwise be destroyed only after TearDown, and the base class would
        // still count the bag as alive.
        bag_.reset();
        StandInTest::TearDown();
    }

    // Takes over the caller's reference: the enumerator is released here, so the pointer must not
    // be used again. Tags are fetched one by one until next answers something other than S_OK; a
    // null enumerator gives an empty vector.
    std::vector<std::uint32_t> drain(IzySysEnumPropertyTag* tags) {
        std::vector<std::uint32_t> result;
        std::uint32_t tag = 0;
        while (tags && tags->next(1, &tag, nullptr) == S_OK)
            result.push_back(tag);
        if (tags)
            tags->Release();
        return result;
    }

    Owned<IzySysPropertyBag4> bag_;
};

TEST_F(PropertyBagTest, ValuesKeepTheTypeTheyWereFirstSetWith) {
    ASSERT_EQ(bag_->setInt32(7, 5), S_OK);
    EXPECT_EQ(bag_->setUInt32(7, 5), ZYSYS_E_PROPERTY_TYPE_MISMATCH);
    std::int32_t signedValue = 0;
    EXPECT_EQ(bag_->getInt32(7, &signedValue), S_OK);
    EXPECT_EQ(signedValue, 5);
    double real = 0;
    EXPECT_EQ(bag_->getDouble(7, &real), ZYSYS_E_PROPERTY_TYPE_MISMATCH);
    std::int32_t type = 0;
    EXPECT_EQ(bag_->getPropertyType(7, &type), S_OK);
    EXPECT_EQ(type, kZySysInt32);

    // Starting at -1 shows that a failed read still writes 0 to its output.
    std::int32_t flag = -1;
    EXPECT_EQ(bag_->getBool(8, &flag), ZYSYS_E_PROPERTY_NOT_FOUND);
    EXPECT_EQ(flag, 0);
    // A nonzero value is normalised: 2 goes in and 1 comes back.
    ASSERT_EQ(bag_->setBool(8, 2), S_OK);
    EXPECT_EQ(bag_->getBool(8, &flag), S_OK);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(bag_->hasProperty(8), S_OK);
    EXPECT_EQ(bag_->hasProperty(9), S_FALSE);
}

TEST_F(PropertyBagTest, StringsComeBackAsLengthPrefixedCopies) {
    ASSERT_EQ(bag_->setString(3, L"PXI1Slot2"), S_OK);
    zySysBStr text = nullptr;
    ASSERT_EQ(bag_->getString(3, &text), S_OK);
    // The prefix counts characters, not bytes: "PXI1Slot2" has 9.
    EXPECT_EQ(storedLength(text), 9);
    EXPECT_EQ(takeText(text), L"PXI1Slot2");
    // The failed read must overwrite the pointer, which still holds the address freed by takeText.
    EXPECT_EQ(bag_->getString(4, &text), ZYSYS_E_PROPERTY_NOT_FOUND);
    EXPECT_EQ(text, nullptr);
}

TEST_F(PropertyBagTest, SettingMarksTagsModifiedUntilCleared) {
    IzySysEnumPropertyTag* tags = nullptr;
    EXPECT_EQ(bag_->enumPropertyTags(&tags), S_FALSE);
    EXPECT_EQ(tags, nullptr);
    bag_->setInt32(3, 1);
    // Set as 3 then 1, yet enumerated as 1, 3: the order is by tag, not by time of setting.
    bag_->setInt32(1, 1);
    ASSERT_EQ(bag_->enumModifiedTags(&tags), S_OK);
    EXPECT_EQ(drain(tags), (std::vector<std::uint32_t>{1, 3}));

    std::int32_t anyLeft = -1;
    EXPECT_EQ(bag_->clearModifiedTag(1, &anyLeft), S_OK);
    // Tag 3 is still marked, hence 1. Clearing tag 1 again changes nothing and answers S_FALSE.
    EXPECT_EQ(anyLeft, 1);
    EXPECT_EQ(bag_->clearModifiedTag(1, &anyLeft), S_FALSE);
    EXPECT_EQ(bag_->clearModified(), S_OK);
    EXPECT_EQ(bag_->clearModified(), S_FALSE);
    EXPECT_EQ(bag_->markModified(5), ZYSYS_E_PROPERTY_NOT_FOUND);

    IzySysPropertyBag4* copy = nullptr;
    // The mark on tag 3 stays with the original; the clone takes the value 9 but starts with no
    // modified tags.
    bag_->setInt32(3, 9);
    ASSERT_EQ(bag_->clone(&copy), S_OK);
    Owned<IzySysPropertyBag4> clone(copy);
    std::int32_t value = 0;
    EXPECT_EQ(clone->getInt32(3, &value), S_OK);
    EXPECT_EQ(value, 9);
    EXPECT_EQ(clone->enumModifiedTags(&tags), S_FALSE);
    // Removing the property also removes its modified mark, so nothing is left to enumerate.
    EXPECT_EQ(bag_->removeProperty(3), S_OK);
    ASSERT_EQ(bag_->enumModifiedTags(&tags), S_FALSE);
}

TEST_F(PropertyBagTest, UnlockNeedsAPrecedingLock) {
    EXPECT_EQ(bag_->unlock(), E_FAIL);
    EXPECT_EQ(bag_->lock(), S_OK);
    // Locks nest: two locks take two unlocks, and the third unlock fails.
    EXPECT_EQ(bag_->lock(), S_OK);
    EXPECT_EQ(bag_->unlock(), S_OK);
    EXPECT_EQ(bag_->unlock(), S_OK);
    EXPECT_EQ(bag_->unlock(), E_FAIL);
}

TEST_F(PropertyBagTest, InjectedFaultReachesTheSlot) {
    bag_->setUInt32(0x1005000, 42);
    // The fault is used up by one call: the first read fails, the second returns the 42 stored
    // before.
    testing::injectFailure(testing::Interface::kPropertyBag, 17, E_UNEXPECTED, {}, 1);
    std::uint32_t value = 0;
    EXPECT_EQ(bag_->getUInt32(0x1005000, &value), E_UNEXPECTED);
    EXPECT_EQ(bag_->getUInt32(0x1005000, &value), S_OK);
    EXPECT_EQ(value, 42u);
}

}  // namespace
}  // namespace qxsysapi::test
