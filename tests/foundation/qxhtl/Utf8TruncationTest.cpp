#include "foundation/qxhtl/Utf8Truncation.h"

#include <gtest/gtest.h>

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
        {"\x82\x82z", 1, "\x82\x82", true},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(truncateToCodePoints(text, c.max), c.cut) << c.text;
        EXPECT_EQ(text, c.kept) << c.text;
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
