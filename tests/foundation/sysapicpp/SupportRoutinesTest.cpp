/*
 * Checks GUID parsing, narrow-to-wide text, counted string allocation, conversion between absolute
 * and calendar time, 128-bit shifts and reference counting. Most cases work on plain values
 * without a fixture. The time cases run under UtcZone because calendar fields depend on the
 * process's time zone, and the narrow text case switches the process-wide locale and puts it back
 * at its end.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/qxhtl/dsc/Exceptions.h"
#include "foundation/sysapicpp/AbsTime.h"
#include "foundation/sysapicpp/CqxBStr.h"
#include "foundation/sysapicpp/Guid.h"
#include "foundation/sysapicpp/RefCounted.h"
#include "tests/foundation/sysapicpp/UtcZone.h"

namespace sysapicpp::test {
namespace {

// Returns 0 when the text parses, so a text accepted by mistake shows up as a mismatch with the
// expected line. An exception of another type escapes and fails the calling test.
std::int32_t guidFailureLine(const wchar_t* text) {
    try {
        qx::dsc::parseGuid(qx::dsc::StringBase(text));
    } catch (const qx::dsc::exception::BadGuidString& error) {
        EXPECT_EQ(error.code(), 0x8ABC7032u);
        return error.line();
    }
    return 0;
}

TEST(SupportRoutines, GuidParsesInEitherCase) {
    const GUID expected{0x6B29FC40, 0xCA47, 0x101B, {0xB7, 0x4F, 0x00, 0xDD, 0x01, 0x06, 0x62, 0xDA}};
    EXPECT_EQ(qx::dsc::parseGuid(qx::dsc::StringBase(L"{6B29FC40-CA47-101B-B74F-00DD010662DA}")), expected);
    EXPECT_EQ(qx::dsc::parseGuid(qx::dsc::StringBase(L"{6b29fc40-ca47-101b-b74f-00dd010662da}")), expected);
}

TEST(SupportRoutines, BadGuidTextsFailWithTheirLines) {
    // The accepted form has 38 characters with its braces. These two have 36 and 39, and both fail
    // at the same place.
    EXPECT_EQ(guidFailureLine(L"6B29FC40-CA47-101B-B74F-00DD010662DA"), 222);
    EXPECT_EQ(guidFailureLine(L"{6B29FC40-CA47-101B-B74F-00DD010662DA}x"), 222);
    // The next three keep the braces and the 38 characters, but have a G that is no hex digit, a
    // plus sign for a hyphen, and a hyphen two places late.
    EXPECT_EQ(guidFailureLine(L"{6B29FC40-CA47-101B-B74F-00DD010662DG}"), 245);
    EXPECT_EQ(guidFailureLine(L"{6B29FC40+CA47-101B-B74F-00DD010662DA}"), 245);
    EXPECT_EQ(guidFailureLine(L"{6B29FC40-CA47-101B-B74F00-DD010662DA}"), 245);
}

TEST(SupportRoutines, NarrowTextBecomesWideWithAQuestionMarkPerBadByte) {
    const char* previous = std::setlocale(LC_CTYPE, nullptr);
    // A later setlocale call may overwrite the returned text, so it is copied before the switch.
    const std::string saved = previous ? previous : "C";
    // If the locale is not installed, setlocale changes nothing, so leaving the test here leaves
    // nothing to restore.
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    qx::dsc::StringBase text(L"old");
    // The literal is split because a hex escape takes in every hex digit that follows: "\xFFcd"
    // would be read as one escape.
    text.assignNarrow(
        "ab\xFF"
        "cd");
    EXPECT_STREQ(text.c_str(), L"ab?cd");
    text.assignNarrow("\xC3\xA9t\xC3\xA9");
    EXPECT_STREQ(text.c_str(), L"\u00E9t\u00E9");
    text.assignNarrow("");
    EXPECT_EQ(text.length(), 0u);
    text.assignNarrow(nullptr);
    EXPECT_STREQ(text.c_str(), L"");
    std::setlocale(LC_CTYPE, saved.c_str());
}

TEST(SupportRoutines, BStrAllocationHoldsCountCharactersAndTerminator) {
    // Null stays null, while an empty text gets a real allocation that holds just the terminator.
    // Callers can tell the two apart.
    EXPECT_EQ(CqxBStr::allocate(nullptr), nullptr);
    CqxBStr empty;
    *empty.address() = CqxBStr::allocate(L"");
    ASSERT_NE(empty.get(), nullptr);
    EXPECT_EQ(empty.length(), 0);
    EXPECT_EQ(empty.get()[0], L'\0');
    CqxBStr text;
    *text.address() = CqxBStr::allocate(L"item");
    EXPECT_EQ(text.length(), 4);
    EXPECT_STREQ(text.get(), L"item");
}

// The first member of an absolute time counts fractions of 2^-64 s, so 2^63 is half a second. The
// fraction adds upward even before the epoch: 0xC000000000000000 is 0.75, and with -2 whole
// seconds gives -1.25 s.
constexpr std::uint64_t kHalf = 0x8000000000000000u;
constexpr std::int64_t k1970 = AbsoluteTime::kSecondsFrom1904To1970;

TEST_F(UtcZone, AbsoluteTimeRoundsTiesToTheEvenSecond) {
    // 0.5 s lies between 0 and 1 and goes to the even 0, whereas 1.5 s goes to 2. With false as
    // the last argument the fraction is dropped, and 1.5 s gives 1.
    const std::tm first = qx::dsc::absTimeToLocalTime({kHalf, k1970}, true);
    EXPECT_EQ(first.tm_year, 70);
    EXPECT_EQ(first.tm_mon, 0);
    EXPECT_EQ(first.tm_mday, 1);
    EXPECT_EQ(first.tm_hour, 0);
    EXPECT_EQ(first.tm_min, 0);
    EXPECT_EQ(first.tm_sec, 0);
    EXPECT_EQ(qx::dsc::absTimeToLocalTime({kHalf, k1970 + 1}, true).tm_sec, 2);
    EXPECT_EQ(qx::dsc::absTimeToLocalTime({kHalf, k1970 + 1}, false).tm_sec, 1);
    // -1.25 s truncates toward zero: 23:59:59 of the day before.
    EXPECT_EQ(qx::dsc::absTimeToLocalTime({0xC000000000000000u, k1970 - 2}, false).tm_sec, 59);
}

// Midnight of 1 January 1970 UTC is second 0 and is refused, while one second later converts
// normally.
TEST_F(UtcZone, LocalTimeBackToAbsoluteTimeRejectsTheEpoch) {
    std::tm epoch{};
    epoch.tm_year = 70;
    epoch.tm_mday = 1;
    EXPECT_THROW(qx::dsc::localDateTimeToAbsTime(epoch), qx::dsc::exception::OutOfRange);
    epoch.tm_sec = 1;
    EXPECT_EQ(qx::dsc::localDateTimeToAbsTime(epoch), (AbsoluteTime{0, k1970 + 1}));
}

TEST(SupportRoutines, ShiftFixed128) {
    std::uint64_t low = 1;
    std::int64_t high = 0;
    // A negative count shifts left: bit 0 moves up 64 places and becomes bit 0 of the high word.
    qx::dsc::shiftFixed128(low, high, -64, false);
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0u);
    low = 0;
    high = -5;
    // A right shift by more than the 128 bits leaves just the sign, so -5 fills both words with
    // ones.
    qx::dsc::shiftFixed128(low, high, 130, true);
    EXPECT_EQ(high, -1);
    EXPECT_EQ(low, ~std::uint64_t{0});
}

struct Counted {
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;
    virtual ~Counted() = default;
};

struct Tracked final : qx::dsc::RefCountedImplementation<Counted, qx::dsc::RefCountedThreadSafePolicy> {
    explicit Tracked(bool& destroyed) : destroyed_(destroyed) {}
    ~Tracked() override { destroyed_ = true; }
    bool& destroyed_;
};

TEST(SupportRoutines, RefCountedObjectDiesWithItsLastReference) {
    bool destroyed = false;
    // A new object starts with one reference that belongs to its creator, hence the 2 after
    // AddRef. The last Release deletes it, so the test must not.
    Counted* object = new Tracked(destroyed);
    EXPECT_EQ(object->AddRef(), 2u);
    EXPECT_EQ(object->Release(), 1u);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace sysapicpp::test
