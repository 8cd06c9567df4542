/*
 * Checks the next, skip, reset and clone protocol of two enumerators, one over a set of tags and
 * one over a vector of names. Each is built from a container moved into it and keeps a position
 * that next and skip advance and reset rewinds. S_OK means the full count was delivered or
 * skipped, S_FALSE that the items ran out first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "foundation/sysapicpp/CzySysEnumItemNamesSTL.h"
#include "foundation/sysapicpp/CzySysEnumPropertyTagsSTL.h"

namespace sysapicpp::test {
namespace {

using TagSet = std::set<std::uint32_t>;
using TagEnumerator = CQXComObject<CzySysEnumPropertyTagsSTL<TagSet>>;
using EnumeratedNames = std::vector<qx::dsc::StringBase>;
using NameEnumerator = CQXComObject<CzySysEnumItemNamesSTL<EnumeratedNames>>;

// The set sorts the values and drops duplicates, so {5, 1, 3} is enumerated as 1, 3, 5.
CQXComPtr<IzySysEnumPropertyTag> tags(TagSet values) {
    return CQXComPtr<IzySysEnumPropertyTag>::share(new TagEnumerator(std::move(values)));
}

TEST(Enumerators, NextSkipAndResetOverTags) {
    const auto enumerator = tags({5, 1, 3});
    std::uint32_t out[3] = {};
    std::uint32_t fetched = 9;
    EXPECT_EQ(enumerator->next(1, out, nullptr), S_OK);
    EXPECT_EQ(out[0], 1u);
    // Three are requested but only 3 and 5 remain, so the call delivers both, reports 2 and
    // answers S_FALSE.
    EXPECT_EQ(enumerator->next(3, out, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 2u);
    EXPECT_EQ(out[0], 3u);
    EXPECT_EQ(out[1], 5u);
    EXPECT_EQ(enumerator->next(1, out, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    EXPECT_EQ(enumerator->reset(), S_OK);
    EXPECT_EQ(enumerator->skip(2), S_OK);
    // One tag is left after the first skip. The short skip still moves to the end, so the
    // following next finds nothing.
    EXPECT_EQ(enumerator->skip(2), S_FALSE);
    EXPECT_EQ(enumerator->next(1, out, &fetched), S_FALSE);
    EXPECT_EQ(enumerator->reset(), S_OK);
    EXPECT_EQ(enumerator->next(1, out, nullptr), S_OK);
    EXPECT_EQ(out[0], 1u);
}

TEST(Enumerators, NullPointersAreRefused) {
    const auto enumerator = tags({1});
    std::uint32_t out[2];
    EXPECT_EQ(enumerator->next(1, nullptr, nullptr), E_POINTER);
    // The fetched count may be null only for a single item; with two, the caller could not tell
    // how many arrived.
    EXPECT_EQ(enumerator->next(2, out, nullptr), E_POINTER);
    EXPECT_EQ(enumerator->clone(nullptr), E_POINTER);
}

TEST(Enumerators, CloneContinuesIndependentlyAndOutlivesTheOriginal) {
    // Declared outside the block so that it is still in use after the original enumerator's
    // pointer is gone.
    CQXComPtr<IzySysEnumPropertyTag> clone;
    {
        const auto enumerator = tags({1, 2, 3});
        ASSERT_EQ(enumerator->skip(1), S_OK);
        ASSERT_EQ(enumerator->clone(clone.address()), S_OK);
        std::uint32_t out = 0;
        // Advancing the original must not move the clone, which was taken after one skip and later
        // still yields 2 and 3.
        EXPECT_EQ(enumerator->next(1, &out, nullptr), S_OK);
        EXPECT_EQ(out, 2u);
    }
    std::uint32_t out[3] = {};
    std::uint32_t fetched = 0;
    EXPECT_EQ(clone->next(3, out, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 2u);
    EXPECT_EQ(out[0], 2u);
    EXPECT_EQ(out[1], 3u);
    CQXComPtr<IzySysEnumPropertyTag> second;
    ASSERT_EQ(clone->clone(second.address()), S_OK);
    clone.reset();
    // Reset returns to the start of the whole set, giving 1, and not to the position at which the
    // clone was taken.
    EXPECT_EQ(second->reset(), S_OK);
    EXPECT_EQ(second->next(1, out, nullptr), S_OK);
    EXPECT_EQ(out[0], 1u);
}

TEST(Enumerators, NamesGoOutAsNewStrings) {
    EnumeratedNames names;
    names.emplace_back(L"PXI1Slot2");
    names.emplace_back(L"SIM-1");
    const auto enumerator = CQXComPtr<IzySysEnumStringList>::share(new NameEnumerator(std::move(names)));
    zySysBStr out[3] = {};
    std::uint32_t fetched = 0;
    EXPECT_EQ(enumerator->next(3, out, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 2u);
    // These take over the strings that next handed to the caller.
    CqxBStr first, second;
    *first.address() = out[0];
    *second.address() = out[1];
    EXPECT_STREQ(first.get(), L"PXI1Slot2");
    EXPECT_EQ(second.length(), 5);
    void* answered = nullptr;
    EXPECT_EQ(enumerator->QueryInterface(IID_IzySysEnumPropertyTag, &answered), E_NOINTERFACE);
}

TEST(Enumerators, EmptyContainerYieldsNothing) {
    const auto enumerator = tags({});
    std::uint32_t out = 0;
    // Preset to 7 to show that next writes 0 even when nothing is delivered.
    std::uint32_t fetched = 7;
    EXPECT_EQ(enumerator->next(1, &out, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
}

}  // namespace
}  // namespace sysapicpp::test
