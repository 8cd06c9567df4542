// The message language an open asks for in its option string.
#include "api/OptionStringLanguage.h"

#include <gmock/gmock.h>

#include "foundation/qxerr/Exception.h"
#include "tests/support/RaisedException.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// A null string, or one without the tag, gives 0, the same number as an explicit en. The tag is
// found alone in DriverSetup or after another setting and a semicolon, and neither its name nor
// its code depends on case: language:de gives 2 and Language:Ko gives 4.
TEST(OptionStringLanguage, TheLanguageTagPicksTheLanguageIgnoringCase) {
    const struct {
        const char* optionString;
        std::int32_t language;
    } cases[] = {
        {nullptr, 0},
        {"", 0},
        {"Simulate=1", 0},
        {"Simulate=1,DriverSetup=Model:6634 (2CH)", 0},
        {"DriverSetup=Language:FR", 1},
        {"Simulate=1, DriverSetup=Model:6634 (2CH);language:de", 2},
        {"DriverSetup=Language:jp", 3},
        {"DriverSetup=Language:Ko", 4},
        {"DriverSetup=Language:ch", 5},
        {"DriverSetup=Language:en", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseOptionStringForInit(c.optionString), c.language)
            << (c.optionString ? c.optionString : "null");
}

TEST(OptionStringLanguage, AnUnknownCodeIsRefusedNamingTheOptionItAndTheChoices) {
    const qxtest::Raised refused =
        qxtest::raisedBy([] { parseOptionStringForInit("DriverSetup=Language:xx"); });
    // The literal is too large for a signed 32-bit integer, so the cast turns it into the negative
    // status -1074135024.
    EXPECT_EQ(refused.code, static_cast<std::int32_t>(0xBFFA0010));
    EXPECT_THAT(refused.detail,
                ::testing::HasSubstr(R"("usage":"kUsageTypeParameterName","value":"Language")"));
    EXPECT_THAT(refused.detail, ::testing::HasSubstr(R"("usage":"kUsageTypeInvalidString","value":"xx")"));
    // The choices stand in the order of their numbers, from en as 0 to ch as 5.
    EXPECT_THAT(refused.detail,
                ::testing::HasSubstr(R"("usage":"kUsageTypeValidValues","value":"en, fr, de, jp, ko, ch")"));
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
