#include "qxWfmScriptCompiler/DriverScriptValues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/RaisedException.h"

namespace qxwfmscriptcompiler {
namespace {

// A waveform name is refused by the code the compiler gives its script, naming the waveform instead of a
// line of the script; a name the parser takes (a keyword too) passes.
TEST(DriverScriptValues, AWaveformNameIsRefusedAsTheCompilerWouldNamingIt) {
    const struct {
        const char* name;
        std::uint32_t code;  // 0: taken
    } cases[] = {
        {"wave1", 0},
        {"repeat", 0},
        {"Marker0", 0},
        {"my-wave", 0xBFFA82C7},
        {"9wave", 0xBFFA82C1},
        {"123", 0xBFFA82C1},
        {"99999999999", 0xBFFA82C2},
    };
    for (const auto& c : cases) {
        const qxtest::Raised raised = qxtest::raisedBy([&] { checkWaveformNameForScript(c.name); });
        EXPECT_EQ(static_cast<std::uint32_t>(raised.code), c.code) << c.name;
        if (c.code != 0) {
            EXPECT_NE(raised.detail.find(std::string("\"value\":\"") + c.name + "\""), std::string::npos)
                << raised.detail;
            EXPECT_EQ(raised.detail.find("kUsageTypeLineNumber"), std::string::npos) << raised.detail;
        }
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
