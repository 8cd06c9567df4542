/*
 * Pins down how a property bag behaves through IzySysPropertyBag4: typed values under numeric
 * tags, tracking of modified tags, enumeration, cloning, nested locking and timestamps read as
 * calendar time. Each test starts with an empty bag from its fixture, and helpers turn tag
 * enumerators into vectors for comparison. Results arrive as a status code plus an output
 * argument, so several tests preset the output to see whether a call overwrites it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "foundation/sysapicpp/CzyDynamicPropertyBag.h"
#include "tests/foundation/sysapicpp/UtcZone.h"

namespace sysapicpp::test {
namespace {

// Answered when the tag holds no value.
constexpr HRESULT kNotFound = static_cast<HRESULT>(0x80040371u);
// Answered when a tag is written or read as another type than the one it holds.
constexpr HRESULT kMismatch = static_cast<HRESULT>(0x80040370u);

// Fetches one tag at a time until the answer is no longer S_OK. A null enumerator gives an empty
// vector, which suits enumPropertyTags on an empty bag.
std::vector<std::uint32_t> drain(IzySysEnumPropertyTag* tags) {
    std::vector<std::uint32_t> out;
    std::uint32_t tag = 0;
    while (tags && tags->next(1, &tag, nullptr) == S_OK)
        out.push_back(tag);
    return out;
}

class Bag : public ::testing::Test {
protected:
    // Takes a member pointer so that one helper serves both all tags and modified tags. The status
    // is dropped; if no enumerator comes back, the result is empty.
    std::vector<std::uint32_t> tagsOf(HRESULT (IzySysPropertyBag4::*enumerate)(IzySysEnumPropertyTag**)) {
        CQXComPtr<IzySysEnumPropertyTag> tags;
        (bag.get()->*enumerate)(tags.address());
        return drain(tags.get());
    }

    CQXComPtr<IzySysPropertyBag4> bag = CzyDynamicPropertyBag::create();
};

TEST_F(Bag, TypeIsFixedByTheFirstSet) {
    EXPECT_EQ(bag->setInt32(7, 5), S_OK);
    // The same number is refused because the tag already holds a signed value; the stored 5 stays.
    EXPECT_EQ(bag->setUInt32(7, 5), kMismatch);
    std::int32_t value = 0;
    EXPECT_EQ(bag->getInt32(7, &value), S_OK);
    EXPECT_EQ(value, 5);
    double other = 1.5;
    EXPECT_EQ(bag->getDouble(7, &other), kMismatch);
    // A type mismatch leaves the output alone, whereas getBool on a missing tag writes 0.
    EXPECT_EQ(other, 1.5);
    std::int32_t type = 0;
    EXPECT_EQ(bag->getPropertyType(7, &type), S_OK);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(bag->hasProperty(7), S_OK);
    // Absence is S_FALSE, which is a success code, so callers must compare with S_OK instead of
    // testing for failure.
    EXPECT_EQ(bag->hasProperty(8), S_FALSE);
}

TEST_F(Bag, BoolsAreNormalisedAndMissingOnesReadAsZero) {
    std::int32_t value = 9;
    EXPECT_EQ(bag->getBool(1, &value), kNotFound);
    EXPECT_EQ(value, 0);
    // Any non-zero input counts as true: 2 goes in and 1 comes out.
    ASSERT_EQ(bag->setBool(1, 2), S_OK);
    EXPECT_EQ(bag->getBool(1, &value), S_OK);
    EXPECT_EQ(value, 1);
}

TEST_F(Bag, StringsAndGuidsAreCopied) {
    ASSERT_EQ(bag->setString(4, L"Dev1"), S_OK);
    zySysBStr text = nullptr;
    ASSERT_EQ(bag->getString(4, &text), S_OK);
    EXPECT_STREQ(text, L"Dev1");
    // getString hands out a copy that the caller has to free.
    CqxBStr::freeString(text);
    // A null string is still a stored value: tag 4 then reads as S_OK with null, while the unset
    // tag 5 is not found.
    EXPECT_EQ(bag->setString(4, nullptr), S_OK);
    EXPECT_EQ(bag->getString(4, &text), S_OK);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(bag->getString(5, &text), kNotFound);
    const GUID guid{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    ASSERT_EQ(bag->setGuid(6, guid), S_OK);
    GUID read{};
    EXPECT_EQ(bag->getGuid(6, &read), S_OK);
    EXPECT_EQ(read, guid);
}

TEST_F(Bag, TagsEnumerateInAscendingOrderAsASnapshot) {
    EXPECT_EQ(tagsOf(&IzySysPropertyBag4::enumPropertyTags), std::vector<std::uint32_t>{});
    // The bogus start value shows that the output is cleared. An empty bag answers S_FALSE with
    // null, so success alone does not promise an enumerator.
    IzySysEnumPropertyTag* none = reinterpret_cast<IzySysEnumPropertyTag*>(1);
    EXPECT_EQ(bag->enumPropertyTags(&none), S_FALSE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(bag->enumPropertyTags(nullptr), E_POINTER);
    bag->setInt32(3, 0);
    bag->setInt32(1, 0);
    CQXComPtr<IzySysEnumPropertyTag> snapshot;
    ASSERT_EQ(bag->enumPropertyTags(snapshot.address()), S_OK);
    // Set after the enumerator was made, so tag 2 is missing from the result. Tags 3 and 1 come
    // out as 1, 3 despite their insertion order.
    bag->setInt32(2, 0);
    EXPECT_EQ(drain(snapshot.get()), (std::vector<std::uint32_t>{1, 3}));
}

TEST_F(Bag, ModifiedTagsFollowSetsClearsAndRemovals) {
    bag->setInt32(1, 0);
    bag->setInt32(2, 0);
    EXPECT_EQ(tagsOf(&IzySysPropertyBag4::enumModifiedTags), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(bag->clearModified(), S_OK);
    // The first call had tags 1 and 2 to clear; with nothing left to clear the answer is S_FALSE.
    EXPECT_EQ(bag->clearModified(), S_FALSE);
    EXPECT_EQ(bag->markModified(9), kNotFound);
    EXPECT_EQ(bag->markModified(1), S_OK);
    std::int32_t any = 7;
    // Tag 1 is the only modified tag here, and clearing it overwrites the 7 with 0.
    EXPECT_EQ(bag->clearModifiedTag(1, &any), S_OK);
    EXPECT_EQ(any, 0);
    EXPECT_EQ(bag->clearModifiedTag(1, &any), S_FALSE);
    EXPECT_EQ(bag->clearModifiedTag(9, nullptr), kNotFound);
    // Marks tag 2 as modified again, so the empty list at the end shows that removal drops the
    // mark along with the value.
    bag->setInt32(2, 1);
    EXPECT_EQ(bag->removeProperty(2), S_OK);
    EXPECT_EQ(bag->removeProperty(2), kNotFound);
    EXPECT_EQ(tagsOf(&IzySysPropertyBag4::enumModifiedTags), std::vector<std::uint32_t>{});
}

TEST_F(Bag, CloneHoldsEqualValuesAndNoModifiedTags) {
    bag->setInt32(1, 42);
    bag->setString(2, L"x");
    CQXComPtr<IzySysPropertyBag4> copy;
    ASSERT_EQ(bag->clone(copy.address()), S_OK);
    std::int32_t value = 0;
    EXPECT_EQ(copy->getInt32(1, &value), S_OK);
    EXPECT_EQ(value, 42);
    zySysBStr text = nullptr;
    ASSERT_EQ(copy->getString(2, &text), S_OK);
    EXPECT_STREQ(text, L"x");
    CqxBStr::freeString(text);
    // The copy starts with nothing modified, while the source still has marks to clear on the next
    // line, so cloning does not touch them.
    EXPECT_EQ(copy->clearModified(), S_FALSE);
    EXPECT_EQ(bag->clearModified(), S_OK);
}

// Holds are counted: unlocking fails at depth 0, two locks need two unlocks, and one more fails
// again.
TEST_F(Bag, HoldsNestAndAThirdUnlockFails) {
    EXPECT_EQ(bag->unlock(), static_cast<HRESULT>(0x80004005u));
    EXPECT_EQ(bag->lock(), S_OK);
    EXPECT_EQ(bag->lock(), S_OK);
    EXPECT_EQ(bag->unlock(), S_OK);
    EXPECT_EQ(bag->unlock(), S_OK);
    EXPECT_EQ(bag->unlock(), static_cast<HRESULT>(0x80004005u));
}

TEST_F(Bag, HeldBagKeepsOtherThreadsOut) {
    ASSERT_EQ(bag->lock(), S_OK);
    std::thread writer([this] { bag->setInt32(1, 2); });
    // Gives the writer time to arrive at the held bag. The holding thread can still call
    // hasProperty itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(bag->hasProperty(1), S_FALSE);
    // Must come before the join, since the writer cannot finish while the bag is held.
    ASSERT_EQ(bag->unlock(), S_OK);
    writer.join();
    EXPECT_EQ(bag->hasProperty(1), S_OK);
}

TEST_F(Bag, DateTimeIsReadOnlyAndUnsetFieldsAreMinusOne) {
    EXPECT_EQ(bag->setDateTime(1, nullptr), static_cast<HRESULT>(0x80004001u));
    zySysDateTime when{};
    EXPECT_EQ(bag->getDateTime(1, &when), kNotFound);
    EXPECT_EQ(when.year, -1);
    EXPECT_EQ(when.second, -1);
    // An all-zero timestamp counts as unset: the read succeeds, yet every field is -1.
    const zySysAttrTimestampUTC zero{};
    ASSERT_EQ(bag->setTimestamp(1, &zero), S_OK);
    EXPECT_EQ(bag->getDateTime(1, &when), S_OK);
    EXPECT_EQ(when.year, -1);
    EXPECT_EQ(when.month, -1);
    EXPECT_EQ(when.day, -1);
    EXPECT_EQ(when.hour, -1);
    EXPECT_EQ(when.minute, -1);
    EXPECT_EQ(when.second, -1);
}

// getDateTime answers in local time, so the expected hour below holds only with UTC as the local
// zone.
class UtcBag : public UtcZone {
protected:
    CQXComPtr<IzySysPropertyBag4> bag = CzyDynamicPropertyBag::create();
};

TEST_F(UtcBag, DateTimeShowsTheLocalCalendarTime) {
    // 2024-02-29 12:34:56.5 UTC: the tie rounds to the even second 56.
    const zySysAttrTimestampUTC stamp{0x8000000000000000u, 1709210096 + 2082844800LL};
    ASSERT_EQ(bag->setTimestamp(1, &stamp), S_OK);
    zySysDateTime when{};
    EXPECT_EQ(bag->getDateTime(1, &when), S_OK);
    EXPECT_EQ(when.year, 2024);
    EXPECT_EQ(when.month, 2);
    EXPECT_EQ(when.day, 29);
    EXPECT_EQ(when.hour, 12);
    EXPECT_EQ(when.minute, 34);
    EXPECT_EQ(when.second, 56);
}

TEST_F(Bag, AnswersTheFourBagIdentifiers) {
    for (const GUID* iid : {&IID_IUnknown, &IID_IzySysPropertyBag, &IID_IzySysPropertyBag2,
                            &IID_IzySysPropertyBag3, &IID_IzySysPropertyBag4}) {
        void* answered = nullptr;
        ASSERT_EQ(bag->QueryInterface(*iid, &answered), S_OK);
        // All five identifiers give the same address, and each answer carries a reference that is
        // released below.
        EXPECT_EQ(answered, bag.get());
        bag->Release();
    }
    void* answered = nullptr;
    EXPECT_EQ(bag->QueryInterface(IID_IzySysEnumPropertyTag, &answered), E_NOINTERFACE);
}

}  // namespace
}  // namespace sysapicpp::test
