/*
 * Exercises checkName: which bytes a name may hold, how long it may be, and which error wins when
 * a name breaks more than one rule. The helper check starts from a fresh status and flattens the
 * result into a code, the name of the error constant and the text of its entries, so that cases
 * can be compared as plain values. The last test builds its own status instead, to see what
 * becomes of an error that is already held.
 */
#include "qxWfmScriptCompiler/qxcheckname/CheckName.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "tests/qxWfmScriptCompiler/ScriptErrorSummary.h"

namespace qxcheckname {
namespace {

struct Outcome {
    std::uint32_t code;
    std::string constant;
    std::string entries;
};

// The default limit of 511 is probed from both sides below: a name of 511 bytes passes and one of
// 512 is refused.
Outcome check(const char* name, bool allowSpaces = false, std::size_t maxLength = 511) {
    qxerr::Status status;
    checkName(name, allowSpaces, maxLength, status);
    return {static_cast<std::uint32_t>(status.code), qxtest::errorConstantOf(status),
            qxtest::entriesOf(status)};
}

TEST(CheckNameTest, NamesTheControllerAccepts) {
    for (const char* name : {"wave-1_b", "W\xC3\xA4lle", "a", "\xFF"})
        EXPECT_EQ(check(name).code, 0u) << name;
    EXPECT_EQ(check(std::string(511, 'x').c_str()).code, 0u);
    EXPECT_EQ(check("in side", true).code, 0u);
}

TEST(CheckNameTest, TheFirstBrokenRuleIsReported) {
    // Names that break two rules show the order of the checks. For _a.b the dot at position 2 is
    // reported and not the leading underscore; for a b~ the tilde at position 3 is reported and
    // not the space at 1. Positions count from 0, and allowing spaces does not allow a tab.
    const struct {
        const char* name;
        bool allowSpaces;
        std::uint32_t code;
        const char* constant;
        const char* entries;
    } cases[] = {
        {nullptr, false, 0xBFFA9053, "qxzyl::kErrorNULLPtr", ""},
        {"", false, 0xBFFA9085, "qxzyl::kErrorEmptyString", ""},
        {"_wave", false, 0xBFFA905E, "qxzyl::kErrorLeadingUnderscoreInString", "InvalidString=_wave"},
        {"wave 1", false, 0xBFFA9061, "qxzyl::kErrorInvalidCharInString",
         "PositionOfInvalidCharacter=4; InvalidString=wave 1; comment=whitespace is not allowed."},
        {"wave.1", false, 0xBFFA9061, "qxzyl::kErrorInvalidCharInString",
         "PositionOfInvalidCharacter=4; InvalidString=wave.1"},
        {"a\tb", true, 0xBFFA9061, "qxzyl::kErrorInvalidCharInString",
         "PositionOfInvalidCharacter=1; InvalidString=a\\tb"},
        {"_a.b", false, 0xBFFA9061, "qxzyl::kErrorInvalidCharInString",
         "PositionOfInvalidCharacter=2; InvalidString=_a.b"},
        {"a b~", false, 0xBFFA9061, "qxzyl::kErrorInvalidCharInString",
         "PositionOfInvalidCharacter=3; InvalidString=a b~"},
        {" a", true, 0xBFFA9060, "qxzyl::kErrorLeadingSpaceInString", "InvalidString= a"},
        {"a ", true, 0xBFFA905F, "qxzyl::kErrorTrailingSpaceInString", "InvalidString=a "},
    };
    for (const auto& c : cases) {
        const Outcome outcome = check(c.name, c.allowSpaces);
        const char* shown = c.name ? c.name : "(null)";
        EXPECT_EQ(outcome.code, c.code) << shown;
        EXPECT_EQ(outcome.constant, c.constant) << shown;
        EXPECT_EQ(outcome.entries, c.entries) << shown;
    }
}

TEST(CheckNameTest, InvalidSetIsExactlyControlAndPunctuationBytes) {
    const std::string valid = "-_ ";
    for (int c = 1; c < 0x80; ++c) {
        const bool alphanumeric = std::isalnum(c) != 0;
        // The byte under test sits between two letters, so the rules on leading and trailing
        // characters cannot answer for it. The loop starts at 1 because a zero byte would end the
        // string.
        const char name[] = {'a', static_cast<char>(c), 'b', '\0'};
        const bool refused = check(name, true).code == 0xBFFA9061u;
        EXPECT_EQ(refused, !alphanumeric && valid.find(static_cast<char>(c)) == std::string::npos) << c;
    }
}

TEST(CheckNameTest, TooLongNamesAndHeldErrors) {
    const Outcome tooLong = check(std::string(512, 'x').c_str());
    EXPECT_EQ(tooLong.code, 0xBFFA9172u);
    EXPECT_EQ(tooLong.entries, "MaxLength=511");

    // An error already held in the status survives the call, so the first failure in a chain of
    // calls is the one reported.
    qxerr::Status status;
    qxerr::Status::setCodeWithConstant(status, qxzyl::kErrorSoftwareFault,
                                       QXERR_SITE("qxzyl::kErrorSoftwareFault"));
    checkName("", false, 511, status);
    EXPECT_EQ(status.code, qxzyl::kErrorSoftwareFault);
    EXPECT_EQ(qxtest::entriesOf(status), "");
}

}  // namespace
}  // namespace qxcheckname
