#include <gtest/gtest.h>

#include <cstring>

#include "foundation/qxhtl/dsc/Exceptions.h"
#include "foundation/sysapicpp/CqxBStr.h"
#include "foundation/sysapicpp/TextConversion.h"
#include "tests/foundation/sysapicpp/StandInFixture.h"

namespace sysapicpp::test {
namespace {

// Copies up to the first terminator while the temporary is still alive.
std::wstring wideOf(const std::string& text) {
    return toWideString(text).c_str();
}

TEST(TextConversion, Utf8BecomesOneWideCharacterPerCodePoint) {
    EXPECT_EQ(wideOf(""), L"");
    EXPECT_EQ(toWideString("").length(), 0u);
    EXPECT_EQ(wideOf("\xC3\xA9"), std::wstring(1, wchar_t{0xE9}));
    EXPECT_EQ(wideOf("PXI1Slot2"), L"PXI1Slot2");
    // Four bytes become the single character U+1F600, which relies on a wchar_t wider than 16
    // bits.
    EXPECT_EQ(wideOf("\xF0\x9F\x98\x80"), std::wstring(1, wchar_t{0x1F600}));
}

TEST(TextConversion, InvalidUtf8Throws) {
    EXPECT_THROW(toWideString("a\xC3"), qx::dsc::exception::InvalidSequence);
    // C0 80 is an overlong form of the zero character, which strict UTF-8 forbids.
    EXPECT_THROW(toWideString("\xC0\x80"), qx::dsc::exception::InvalidSequence);
    EXPECT_THROW(toWideString("\xFF"), qx::dsc::exception::InvalidSequence);
}

TEST(TextConversion, LongTextIsCutAtACharacterBoundary) {
    const char text[] =
        "ab\xC3\xA9"
        "cd";  // a b é c d: é occupies bytes 2 and 3
    EXPECT_EQ(utf8PrefixLength(text, 6, 10), 6u);
    EXPECT_EQ(utf8PrefixLength(text, 6, 4), 4u);
    // A limit of 3 would keep the first byte of é without its second, so the cut moves back to 2.
    // A limit beyond the text, as with 10, gives the whole length.
    EXPECT_EQ(utf8PrefixLength(text, 6, 3), 2u);
    EXPECT_EQ(utf8PrefixLength(text, 6, 2), 2u);
}

TEST(TextConversion, WideTextBecomesUtf8) {
    EXPECT_EQ(toUtf8(L"\u00E9t\u00E9"), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(toUtf8(nullptr), "");
    std::string out = "old";
    toUtf8(qx::dsc::StringBase(L"new"), out);
    EXPECT_EQ(out, "new");
}

class CqxBStrTest : public StandInTest {};

TEST_F(CqxBStrTest, HoldsAServiceStringWithItsLength) {
    CqxBStr empty;
    EXPECT_EQ(empty.length(), 0);
    EXPECT_EQ(empty.get(), nullptr);
    EXPECT_EQ(empty.toStringBase().length(), 0u);

    const CQXComPtr<IzySysPropertyBag4> bag = bagWith({{1, std::wstring(L"fgen")}});
    CqxBStr text;
    ASSERT_EQ(bag->getString(1, text.address()), S_OK);
    EXPECT_EQ(text.length(), 4);
    EXPECT_EQ(std::wcscmp(text.toStringBase().c_str(), L"fgen"), 0);

    ASSERT_EQ(bag->getString(1, text.address()), S_OK);  // the first copy is freed, not leaked
    // The source must be left null, or both wrappers would free the same string.
    CqxBStr moved(std::move(text));
    EXPECT_EQ(text.get(), nullptr);
    EXPECT_EQ(moved.length(), 4);
    moved.release();
    EXPECT_EQ(moved.get(), nullptr);
}

}  // namespace
}  // namespace sysapicpp::test
