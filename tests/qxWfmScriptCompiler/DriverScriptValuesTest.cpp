#include "qxWfmScriptCompiler/DriverScriptValues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "foundation/qxerr/Exception.h"
#include "qxWfmScriptCompiler/Lexer.h"
#include "qxWfmScriptCompiler/Token.h"
#include "tests/qxWfmScriptCompiler/ScriptErrorSummary.h"
#include "tests/support/RaisedException.h"

namespace qxwfmscriptcompiler {
namespace {

// Whether the script lexer reads the name as one word: the driver's own scripts carry it so.
bool isOneScriptWord(const std::string& name) {
    const ScriptCompilerSettings keywordsOnly;
    Lexer lexer(keywordsOnly);
    lexer.setText(name);
    try {
        const Token word = lexer.nextToken();
        return isWordToken(word.kind) && word.text == name && lexer.nextToken().kind == kEndOfText;
    } catch (const qxerr::Exception&) {
        return false;
    }
}

// A waveform name passes exactly when a script can carry it as one word; a refusal speaks of the name,
// naming the waveform and the first character outside the rule, and not of a script's line.
TEST(DriverScriptValues, AWaveformNameIsRefusedAsANameUnlessAScriptCanCarryIt) {
    const struct {
        const char* name;
        std::int64_t position;  // -1: taken
    } cases[] = {
        {"wave1", -1},      {"W", -1},      {"repeat", -1},      {"Marker0", -1}, {"a99999999999", -1},
        {"my-wave", 2},     {"my_wave", 2}, {"wave-", 4},        {"9wave", 0},    {"123", 0},
        {"99999999999", 0}, {"-wave", 0},   {"W\xC3\xA4lle", 1}, {"wave\xFF", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isOneScriptWord(c.name), c.position < 0);
        if (c.position < 0) {
            EXPECT_FALSE(qxtest::raisedBy([&] { checkWaveformNameForScript(c.name); }).raised);
            continue;
        }
        const qxtest::ErrorSummary refused =
            qxtest::summaryOfError([&] { checkWaveformNameForScript(c.name); });
        qxtest::expectError(
            refused, 0xBFFA9061,
            "WaveformName=" + std::string(c.name) +
                "; PositionOfInvalidCharacter=" + std::to_string(c.position) +
                "; comment=a waveform name is ASCII letters and digits and begins with a letter.",
            c.name);
        EXPECT_EQ(refused.constant, "qxzyl::kErrorInvalidCharInString");
    }
}

TEST(DriverScriptValues, AMarkerAtOrPastTheLastSampleIsRefusedNamingIt) {
    for (const std::uint32_t position : {16u, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu}) {
        const qxtest::Raised raised = qxtest::raisedBy([&] {
            checkMarkerPositionsInsideWaveform({0, position}, 16);
        });
        EXPECT_EQ(static_cast<std::uint32_t>(raised.code), 0xBFFA829C) << position;
        EXPECT_NE(raised.detail.find("\"value\":" + std::to_string(position) + ","), std::string::npos)
            << raised.detail;
    }
    EXPECT_FALSE(qxtest::raisedBy([] { checkMarkerPositionsInsideWaveform({0, 15}, 16); }).raised);
}

}  // namespace
}  // namespace qxwfmscriptcompiler
