/*
 * Checks that each trim function edits its string in place at one end only, treats six characters
 * as white space, and empties an all-blank string.
 */
#include "builders/utilities/StringTrimming.h"

#include <gtest/gtest.h>

namespace qxVelmarQXFgenPlugin {
namespace {

TEST(StringTrimmingTest, EachSideLosesOnlyItsOwnRunOfWhiteSpace) {
    std::string text = "\t PFI0 ";
    trimLeft(text);
    EXPECT_EQ(text, "PFI0 ");
    text = " \vPFI0\r\n\f";
    trimRight(text);
    EXPECT_EQ(text, " \vPFI0");
    for (auto trim : {&trimLeft, &trimRight}) {
        std::string blanks = " \t\n\v\f\r";
        trim(blanks);
        EXPECT_EQ(blanks, "");
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
