/*
 * Checks that truncation counts code points, not bytes, and returns whether anything was removed.
 * The text is changed in place, and malformed input raises an exception instead.
 */
#include "foundation/qxhtl/Utf8Truncation.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace qxVelmarQXFgenPlugin {
namespace {

TEST(Utf8Truncation, KeepsWholeSequencesAndReportsACut) {
    const std::string euro = "\xE2\x82\xAC";
    const std::string clef = "\xF0\x9D\x84\x9E";
    const struct {
        std::string text;
        std::size_t max;
        std::string kept;
        bool cut;
    } cases[] = {
        {"abc", 3, "abc", false},
        {"abcd", 3, "abc", true},
        {"", 0, "", false},
        {"a", 0, "", true},
        {euro + clef + "x", 2, euro + clef, true},
        {euro + clef, 2, euro + clef, false},
        {"a" + euro, 1, "a", true},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(truncateToCodePoints(text, c.max), c.cut) << c.text;
        EXPECT_EQ(text, c.kept) << c.text;
    }
}

TEST(Utf8Truncation, MalformedTextAnywhereRaisesAStandardExceptionAndStaysAsItWas) {
    // "abcdef" followed by a bad sequence shows that bytes far beyond the limit of 1 are validated
    // too, before the text is modified.
    for (const std::string text : {"\x82\x82z", "ab\xC3", "abcdef\xF4\x90\x80\x80", "\xED\xA0\x80",
                                   "\xC0\x80", "\xF8\x88\x80\x80\x80"}) {
        std::string cut = text;
        EXPECT_THROW(truncateToCodePoints(cut, 1), std::invalid_argument) << text;
        EXPECT_EQ(cut, text);
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
