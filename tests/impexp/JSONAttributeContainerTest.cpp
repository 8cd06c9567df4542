// The document attribute container, its elements and the iterator over it.
#include "impexp/importexport/JSONAttributeContainer.h"

#include <gmock/gmock.h>

#include <typeinfo>

#include "impexp/importexport/JSONAttributeFacadeFactory.h"
#include "impexp/importexport/JSONAttributeIterator.h"
#include "tests/impexp/ImpexpTestSupport.h"

namespace impexptest {
namespace {

using impexp::AttributeKey;
using impexp::JSONAttributeIterator;
using ::testing::HasSubstr;

// Checks a list of typed elements that is addressed by id and channel, or by position. An element
// is added with a type code, after which the get and set of that same type reach it through its
// key. Document joins the list, the container and the facade factory, so a value set through the
// container can be seen through the iterator's facades and in the stored elements. An unknown key
// raises the invalid-attribute error, while a bad position or a move past the end raises
// kOutOfRange.
constexpr ViStatus kOutOfRange = static_cast<ViStatus>(0xBFFA916E);

TEST(JSONAttributeContainer, AnEmptyContainerHasNoPositionAndNoKey) {
    Document document;
    EXPECT_EQ(document.container.size(), 0u);
    EXPECT_TRUE(document.begin() == document.end());

    // The container adds a comment entry to this error. The iterator raises the same code with an
    // empty ordered_data.
    const auto outOfRange = thrownBy([&] { document.container.getKeyAt(0); });
    EXPECT_EQ(outOfRange.code(), kOutOfRange);
    EXPECT_THAT(detailOf(outOfRange), HasSubstr(R"("error_constant":"qxzyl::kErrorOutOfRange")"));
    EXPECT_THAT(
        detailOf(outOfRange),
        HasSubstr(
            R"("ordered_data":[{"type":"comment","comment":"Index out of range for attributeVector."}])"));

    const AttributeKey key{1150001, "0"};
    ViInt32 value = 0;
    // Type, name, read and write all refuse an unknown key alike, so setting a value does not
    // create an element.
    for (const auto& lookup : std::vector<std::function<void()>>{
             [&] { document.container.getType(key); }, [&] { document.container.getName(key); },
             [&] { document.container.getViInt32(key, value); },
             [&] { document.container.setViString(key, "x"); }}) {
        expectInvalidAttribute(lookup, 1150001);
    }
    // contains() answers false where the other lookups raise, so it can be asked first.
    EXPECT_FALSE(document.container.contains(key));
}

TEST(JSONAttributeContainer, KeysCompareIdAndChannelExactly) {
    Document document;
    // Neighbouring keys differ in one part: the channel, its letter case, or the id.
    const AttributeKey keys[] = {{1, "0"}, {1, "1"}, {1, "a"}, {1, "A"}, {2, "a"}};
    for (ViInt32 i = 0; i < 5; ++i) {
        document.container.addAttribute(keys[i], IVI_VAL_INT32, "N" + std::to_string(i));
        document.container.setViInt32(keys[i], i);
    }
    // Read back only after all the writes. If "a" and "A" were the same channel, the 3 written for
    // {1, "A"} would land in the element of {1, "a"}, which would then read 3 instead of 2.
    for (ViInt32 i = 0; i < 5; ++i) {
        ViInt32 value = -1;
        document.container.getViInt32(keys[i], value);
        EXPECT_EQ(value, i);
        EXPECT_EQ(document.container.getName(keys[i]), "N" + std::to_string(i));
        EXPECT_EQ(document.container.getKeyAt(static_cast<std::size_t>(i)), keys[i]);
    }
}

TEST(JSONAttributeContainer, AKeyAddedTwiceIsReachedAtItsFirstElement) {
    Document document;
    const AttributeKey key{7, ""};
    document.container.addAttribute(key, IVI_VAL_STRING, "first");
    document.container.addAttribute(key, IVI_VAL_STRING, "second");
    ASSERT_EQ(document.container.size(), 2u);
    document.container.setViString(key, "one");
    // Both writes go to the first element with this key, so "two" replaces "one" and the second
    // element gets nothing.
    document.container.setViString(key, "two");

    std::vector<std::string> seen;
    // The facades work by key, not by position: both positions carry the same key, so each shows
    // the name and value of the first element.
    for (auto it = document.begin(); it != document.end(); ++it) {
        auto facade = *it;
        seen.push_back(dynamic_cast<impexp::IviAttributeInterface<std::string>&>(*facade).getValue());
        EXPECT_EQ(facade->getName(), "first");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"two", "two"}));
    // Going to the list directly is the way to see the second element itself, which is still
    // unset.
    auto& second = dynamic_cast<impexp::JSONAttribute<std::string>&>(*document.attributes[1]);
    EXPECT_FALSE(second.isSet());
    EXPECT_EQ(second.storedValue(), "");
}

TEST(JSONAttributeContainer, TypedAccessIsForTheElementsOwnTypeOnly) {
    Document document;
    const AttributeKey key{3, "1"};
    document.container.addAttribute(key, IVI_VAL_INT64, "wide");
    ViInt32 narrow = 0;
    // No conversion takes place between types: even reading an INT64 element as ViInt32, or
    // writing a real to it, throws.
    EXPECT_THROW(document.container.getViInt32(key, narrow), std::bad_cast);
    EXPECT_THROW(document.container.setViReal64(key, 1.0), std::bad_cast);
    // -(2^50) needs more than 32 bits, so a narrowed value would not compare equal.
    document.container.setViInt64(key, -(1LL << 50));
    ViInt64 wide = 0;
    document.container.getViInt64(key, wide);
    EXPECT_EQ(wide, -(1LL << 50));
    EXPECT_EQ(document.container.getType(key), IVI_VAL_INT64);
}

TEST(JSONAttributeContainer, OnlyTheSevenTypeCodesAddAnElement) {
    Document document;
    // Codes outside the seven are skipped silently: the call does not throw, and the size shows
    // that nothing was added.
    for (ViInt32 code : {0, 3, 6, 12, 14})
        document.container.addAttribute({1, ""}, code, "n");
    EXPECT_EQ(document.container.size(), 0u);
    for (ViInt32 code : {1, 2, 4, 5, 10, 11, 13})
        document.container.addAttribute({static_cast<ViAttr>(code), ""}, code, "n");
    EXPECT_EQ(document.container.size(), 7u);
}

TEST(JSONAttributeContainer, UnsetValuesReadAsValueInitialised) {
    Document document;
    for (ViInt32 code : {1, 2, 4, 5, 10, 11, 13})
        document.container.addAttribute({static_cast<ViAttr>(code), ""}, code, "n");
    // The variables start with other values, so a get that left its argument alone would be
    // noticed.
    ViInt32 i32 = 5;
    ViInt64 i64 = 5;
    ViReal64 real = 5;
    std::string text = "x";
    ViAddr address = &text;
    ViSession session = 5;
    ViBoolean boolean = 5;
    // Each id equals the type code it was added with, so {1, ""} is the ViInt32 element and {13,
    // ""} the ViBoolean one.
    document.container.getViInt32({1, ""}, i32);
    document.container.getViInt64({2, ""}, i64);
    document.container.getViReal64({4, ""}, real);
    document.container.getViString({5, ""}, text);
    document.container.getViAddr({10, ""}, address);
    document.container.getViSession({11, ""}, session);
    document.container.getViBoolean({13, ""}, boolean);
    EXPECT_EQ(std::make_tuple(i32, i64, real, text, address, session, boolean),
              std::make_tuple(0, 0L, 0.0, std::string(), nullptr, 0u, ViBoolean{0}));
}

TEST(JSONAttributeIterator, TheEndIsReachedFromTheLastPositionAndRefusesToMove) {
    Document document;
    document.container.addAttribute({1, "0"}, IVI_VAL_BOOLEAN, "b");
    auto it = document.begin();
    EXPECT_FALSE(it == document.end());
    // end() is built from kEndPosition, not from the size, so stepping off position 0 of this
    // one-element list must compare equal to that marker.
    EXPECT_TRUE(++it == document.end());
    // `it` already stands at the end, where both reading and advancing raise instead of wrapping
    // round or staying put.
    for (const auto& step : std::vector<std::function<void()>>{[&] { *it; }, [&] { ++it; }}) {
        const auto error = thrownBy(step);
        EXPECT_EQ(error.code(), kOutOfRange);
        EXPECT_THAT(detailOf(error), HasSubstr(R"("ordered_data":[])"));
    }

    // Same key and type, but another container: iterators compare equal only within one container,
    // and this holds for the ends too.
    Document other;
    other.container.addAttribute({1, "0"}, IVI_VAL_BOOLEAN, "b");
    EXPECT_FALSE(document.begin() == other.begin());
    EXPECT_FALSE(document.end() == other.end());
}

}  // namespace
}  // namespace impexptest
