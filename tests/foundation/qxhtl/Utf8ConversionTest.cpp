/*
 * Checks the UTF-8 and wide-character conversions, the string class that stores wide text, and the
 * locale-based conversions built for byte strings. The dsc functions report failure by throwing,
 * so the tests run them through a helper that turns the exception into a code and line pair; the
 * qxsstutf8 functions return a status number and leave the output string alone when they fail. The
 * two conversion helpers feed each other in the round trip. The locale tests need a UTF-8 locale,
 * which their fixture sets up, because the meaning of a multibyte string depends on it.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/qxhtl/MultibyteToUtf8.h"
#include "foundation/qxhtl/dsc/Exceptions.h"
#include "foundation/qxhtl/dsc/StringBase.h"
#include "foundation/qxhtl/dsc/Utf8ToWide.h"
#include "foundation/qxhtl/dsc/WideToUtf8.h"
#include "tests/support/Utf8Locale.h"

namespace {

namespace dsc = qx::dsc;
using dsc::exception::Exception;

// Two passes over the same bytes: the first counts the characters and sizes the buffer exactly,
// the second fills it. The expectation inside ties the passes together, so a length function that
// disagrees with the converter fails in whichever test uses this helper.
std::vector<wchar_t> toWide(const std::string& utf8) {
    std::vector<wchar_t> wide(dsc::Utf8ToWideLength(utf8.data(), utf8.data() + utf8.size()));
    const std::size_t written =
        dsc::Utf8ToWide(utf8.data(), utf8.data() + utf8.size(), wide.data(), wide.data() + wide.size());
    EXPECT_EQ(written, wide.size());
    return wide;
}

std::string toUtf8(const std::vector<wchar_t>& wide) {
    // Eight bytes per character is more than the longest sequence needs, which is six bytes for
    // 0x7FFFFFFF. The string is then cut to the count the converter returns.
    std::string utf8(8 * wide.size() + 1, '\0');
    utf8.resize(
        dsc::WideToUtf8(wide.data(), wide.data() + wide.size(), utf8.data(), utf8.data() + utf8.size()));
    return utf8;
}

// The code and line of the qx::dsc exception a call throws, or {0, 0}.
template <typename Call>
std::pair<std::uint32_t, int> thrown(Call call) {
    // An exception outside the dsc family is not caught here and fails the calling test.
    try {
        call();
    } catch (const Exception& e) {
        return {e.code(), e.line()};
    }
    return {0, 0};
}

TEST(DscExceptionTest, EachMemberAnswersItsCodeAndText) {
    const dsc::exception::InvalidSequence invalid("qx/dsc/Utf8ToWide", 62);
    // Reading through the base reference shows that text and code come from the derived class even
    // where only the base type is known.
    const Exception& base = invalid;
    EXPECT_STREQ(base.what(), "Invalid UTF8 encoding sequence");
    EXPECT_EQ(base.code(), 0x8ABC7030u);
    EXPECT_STREQ(base.file(), "qx/dsc/Utf8ToWide");
    EXPECT_EQ(base.line(), 62);
    EXPECT_STREQ(Exception("f", 1).what(), "unspecified exception");
    EXPECT_EQ(Exception("f", 1).code(), 0xFFFFFFFFu);
    EXPECT_STREQ(dsc::exception::OutOfRange("f", 1).what(), "Out of range");
    EXPECT_EQ(dsc::exception::BufferOverflow("f", 1).code(), 0x8ABC7017u);
    EXPECT_EQ(dsc::exception::InvalidArgument("f", 1).code(), 0x8ABC700Fu);
}

TEST(Utf8ToWideTest, RoundTripsEveryEncodedLength) {
    // The values sit on both sides of each change in encoded length: 0x7F takes one byte and 0x80
    // two, 0x7FF two and 0x800 three, up to six bytes for 0x4000000 and above. The surrogate
    // 0xD800 and values past 0x10FFFF belong here because this converter accepts them. The list
    // needs a 32-bit wchar_t.
    const std::vector<wchar_t> values = {0x41,     0x7F,      0x80,      0x7FF,     0x800,
                                         0xD800,   0xFFFF,    0x10000,   0x110000,  0x1FFFFF,
                                         0x200000, 0x3FFFFFF, 0x4000000, 0x7FFFFFFF};
    const std::string utf8 = toUtf8(values);
    EXPECT_EQ(toWide(utf8), values);
    // This overload stops at a zero character, so the list must not contain 0.
    EXPECT_EQ(dsc::WideToUtf8Length(std::wstring(values.begin(), values.end()).c_str()), utf8.size());
}

TEST(Utf8ToWideTest, RefusesMalformedSequencesWithTheirLines) {
    const std::uint32_t invalid = 0x8ABC7030;
    struct Case {
        std::string bytes;
        int line;
    };
    // The expected line tells which check refused the bytes, since the code is the same for all of
    // them. The cases cover overlong forms (C0 80, E0 80 80), a stray continuation byte, a wrong
    // byte inside a sequence, bytes that cannot lead one (FE, FF) and a sequence cut short. The
    // literal before "A" is split because the hex escape would otherwise take in the A.
    const std::vector<Case> cases = {
        {"\xC0\x80", 62},
        {"\x80", 62},
        {"\xC3\x41", 62},
        {"\xE0\x80\x80", 76},
        {"\xED\xA0"
         "A",
         76},
        {"\xF0\x80\x80\x80", 95},
        {"\xF8\x80\x80\x80\x80", 137},
        {"\xFE", 151},
        {"\xFF", 151},
        {"a\xE2\x82", 172},  // cut by the end
    };
    for (const Case& c : cases) {
        const char* p = c.bytes.data();
        const char* end = p + c.bytes.size();
        EXPECT_EQ(thrown([&] { dsc::Utf8ToWideLength(p, end); }), std::make_pair(invalid, c.line)) << c.line;
    }
    // Four bytes may exceed the Unicode range: F4 gives 4 << 18 = 0x100000 and 90 gives 0x10 << 12
    // = 0x10000, together 0x110000.
    EXPECT_EQ(toWide("\xF4\x90\x80\x80"), std::vector<wchar_t>{0x110000});
    EXPECT_EQ(dsc::Utf8ToWideLength(nullptr, nullptr), 0u);
}

TEST(Utf8ToWideTest, OutputProblemsThrowArgumentOrOverflow) {
    const std::string text = "abc";
    wchar_t two[2];
    // A null output and a range whose end lies before its start are both argument errors, distinct
    // from the overflow below, where a valid range of two slots meets three characters.
    EXPECT_EQ(thrown([&] { dsc::Utf8ToWide(text.data(), text.data() + 3, nullptr, nullptr); }),
              std::make_pair(0x8ABC700Fu, 277));
    EXPECT_EQ(thrown([&] { dsc::Utf8ToWide(text.data(), text.data() + 3, two + 1, two); }),
              std::make_pair(0x8ABC700Fu, 277));
    EXPECT_EQ(thrown([&] { dsc::Utf8ToWide(text.data(), text.data() + 3, two, two + 2); }),
              std::make_pair(0x8ABC7017u, 303));
}

TEST(WideToUtf8Test, InvalidValuesBecomeQuestionMarksAndShortOutputOverflows) {
    // 0x80000000 is one past the largest value six bytes can carry, so it is replaced rather than
    // thrown on.
    const std::vector<wchar_t> text = {L'a', static_cast<wchar_t>(0x80000000u), L'b'};
    EXPECT_EQ(toUtf8(text), "a?b");
    EXPECT_EQ(dsc::WideToUtf8Length(L"a\x20AC"), 4u);
    EXPECT_EQ(dsc::WideToUtf8Length(nullptr), 0u);

    // The 'a' takes one of the three bytes, and the euro sign needs three where two are left.
    char out[3];
    const wchar_t euro[] = {L'a', 0x20AC};
    EXPECT_EQ(thrown([&] { dsc::WideToUtf8(euro, euro + 2, out, out + 3); }),
              std::make_pair(0x8ABC7017u, 267));
    EXPECT_EQ(thrown([&] { dsc::WideToUtf8(euro, euro + 2, nullptr, out); }),
              std::make_pair(0x8ABC700Fu, 235));
    // The single-sequence encoder does not throw: it returns the byte count, or one constant for a
    // lack of room and another for a value that has no encoding.
    EXPECT_EQ(dsc::encodeUtf8Sequence(out, out + 3, 0x20AC, false), 3);
    EXPECT_EQ(dsc::encodeUtf8Sequence(out, out + 2, 0x20AC, false), dsc::kSequenceDoesNotFit);
    EXPECT_EQ(dsc::encodeUtf8Sequence(nullptr, nullptr, 0x80000000u, true), dsc::kInvalidValue);
}

TEST(StringBaseTest, AssignSizesStorageAndCopiesExactly) {
    dsc::StringBase text;
    EXPECT_EQ(text.length(), 0u);
    EXPECT_EQ(text.c_str()[0], 0);
    text.assign(L"calibration");
    EXPECT_EQ(std::wstring(text.c_str()), L"calibration");
    EXPECT_EQ(text.capacity(), 11u);
    text.assign(L"cal");  // 11 > 2 * 3: shrinks to fit
    EXPECT_EQ(text.capacity(), 3u);
    text.assign(L"ab");  // 3 <= 4: kept
    EXPECT_EQ(text.capacity(), 3u);
    text.assign(nullptr);
    EXPECT_EQ(text.length(), 0u);

    dsc::StringBase original(L"device");
    // The copy is sized by the text, six characters for "device".
    const dsc::StringBase copy(original);
    EXPECT_EQ(copy.capacity(), 6u);
    EXPECT_EQ(std::wstring(copy.begin(), copy.end()), L"device");
}

TEST(StringBaseTest, AssigningOwnTextIsSafe) {
    dsc::StringBase text(L"abcdefghij");
    text.assign(text.c_str());
    EXPECT_EQ(std::wstring(text.c_str()), L"abcdefghij");
    // The new text has two characters against storage for ten, so the shrink rule asks for a
    // smaller buffer. The source points into the old one, which must therefore stay alive until
    // the characters are copied.
    text.assign(text.c_str() + 8);  // a tail of our own storage
    EXPECT_EQ(std::wstring(text.c_str()), L"ij");
}

TEST(StringBaseTest, ReleaseLeavesNoStorage) {
    dsc::StringBase text(L"abc");
    text.release();
    EXPECT_EQ(text.length(), 0u);
    EXPECT_EQ(text.capacity(), 0u);
    // Even without storage, c_str() must point to a readable terminator.
    EXPECT_EQ(text.c_str()[0], 0);
    text.assign(L"again");
    EXPECT_EQ(std::wstring(text.c_str()), L"again");
}

// Multibyte conversion in a UTF-8 locale; the previous locale is restored afterwards.
using MbsToUtf8Test = qxtest::InUtf8Locale;

TEST_F(MbsToUtf8Test, ConvertsOrReportsByResult) {
    std::string out = "untouched";
    // Null and empty input count as success but do not clear the output.
    EXPECT_EQ(qxsstutf8::mbsToUtf8(nullptr, false, out), 0);
    EXPECT_EQ(qxsstutf8::mbsToUtf8("", false, out), 0);
    EXPECT_EQ(out, "untouched");
    EXPECT_EQ(qxsstutf8::mbsToUtf8("Dev1", true, out), 0);
    EXPECT_EQ(out, "Dev1");
    // With the flag set, text beyond ASCII is refused with -52002, while "Dev1" passed above. The
    // same bytes convert once the flag is false.
    EXPECT_EQ(qxsstutf8::mbsToUtf8("Gr\xC3\xBC\xC3\x9F"
                                   "e \xF0\x9F\x98\x80",
                                   true, out),
              -52002);
    EXPECT_EQ(out, "Dev1");
    EXPECT_EQ(qxsstutf8::mbsToUtf8("Gr\xC3\xBC\xC3\x9F"
                                   "e \xF0\x9F\x98\x80",
                                   false, out),
              0);
    EXPECT_EQ(out,
              "Gr\xC3\xBC\xC3\x9F"
              "e \xF0\x9F\x98\x80");
    EXPECT_EQ(qxsstutf8::mbsToUtf8("bad \xFF", false, out), -52027);
}

TEST_F(MbsToUtf8Test, Utf8ToMbsIsTheReverseInAUtf8Locale) {
    std::string out = "untouched";
    EXPECT_EQ(qxsstutf8::utf8ToMbs(nullptr, false, out), 0);
    EXPECT_EQ(out, "untouched");
    const char* text =
        "Gr\xC3\xBC\xC3\x9F"
        "e \xF0\x9F\x98\x80";
    EXPECT_EQ(qxsstutf8::utf8ToMbs(text, true, out), -52002);
    EXPECT_EQ(qxsstutf8::utf8ToMbs(text, false, out), 0);
    EXPECT_EQ(out, text);
    // C3 announces a two-byte sequence and the text ends after it.
    EXPECT_EQ(qxsstutf8::utf8ToMbs("bad \xC3", false, out), -52027);
    EXPECT_EQ(out, text);
    EXPECT_EQ(qxsstutf8::utf8ToMbs("", false, out), 0);
    EXPECT_EQ(out, text) << "an empty text leaves the output alone";
}

TEST_F(MbsToUtf8Test, Utf8ToMbsRefusesWhatIsNotWellFormedUtf8) {
    // This direction is stricter than dsc::Utf8ToWide, which accepts F4 90 80 80 as 0x110000.
    const char* const malformed[] = {
        "\xF4\x90\x80\x80",          // U+110000
        "\xF5\x80\x80\x80",          // lead beyond F4
        "\xF7\xBF\xBF\xBF",          //
        "\xF8\x88\x80\x80\x80",      // five bytes
        "\xFC\x84\x80\x80\x80\x80",  // six bytes
        "\xED\xA0\x80",              // surrogate
        "\xE0\x9F\xBF",              // overlong
        "\xF0\x8F\xBF\xBF",          // overlong
        "a\x80",                     // lone continuation byte
    };
    for (const char* text : malformed) {
        std::string out = "untouched";
        EXPECT_EQ(qxsstutf8::utf8ToMbs(text, false, out), -52027) << text;
        EXPECT_EQ(out, "untouched");
    }
    std::string out;
    // The last values inside the limits, U+10FFFF and U+D7FF, must still pass.
    EXPECT_EQ(qxsstutf8::utf8ToMbs("\xF4\x8F\xBF\xBF\xED\x9F\xBF", false, out), 0);
    EXPECT_EQ(out, "\xF4\x8F\xBF\xBF\xED\x9F\xBF");
}

}  // namespace
