/*
 * Tests how trace lines are laid out, cut and filtered, and the console destination, number
 * formatting and assertion report that go with them. Lines are checked either in the line buffer
 * itself or by capturing what reaches stderr. The expected texts spell out the column widths, so a
 * change to the prefix layout shows up in several tests at once, including the assertion's.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/qxtrace/AssertionReport.h"
#include "foundation/qxtrace/NumberFormat.h"
#include "foundation/qxtrace/Sdbg.h"
#include "foundation/qxtrace/TraceDestination.h"
#include "foundation/qxtrace/VarLine.h"
#include "foundation/qxtrace/tTrace.h"

namespace {

namespace apal = qxVelmarQXFgenPlugin::nQXAPAL000;

constexpr char kSessionUnit[] = "frameworks/atat/session/Session.cpp";

std::string lineFor(const qxsdbg::LineContext& context, const std::string& message) {
    qxsdbg_VarLineToBuffer line(context);
    // Passing the message through "%s" keeps percent signs in it from being read as conversions.
    line.print("%s", message.c_str());
    EXPECT_EQ(line.length(), std::strlen(line.text()));
    return line.text();
}

template <typename Print>
std::string capturedStderr(Print print) {
    testing::internal::CaptureStderr();
    print();
    return testing::internal::GetCapturedStderr();
}

TEST(SdbgTest, PrefixShowsTheTailsOfComponentAndFileAndAPaddedLine) {
    const std::string line =
        lineFor({kSessionUnit, 53, "\n"}, "Session::waitUntilRefCountIsOne - Seemingly stuck.");
    const std::string path(kSessionUnit);
    // The 35-character path loses its first 3 characters to fit the 32 columns, while a short name
    // is padded on the left. The line number keeps its last four digits, so 123456 reads 3456.
    EXPECT_EQ(line, "[fgenplugin|" + path.substr(path.size() - 32) + "|0053] " +
                        "Session::waitUntilRefCountIsOne - Seemingly stuck.\n");
    EXPECT_EQ(lineFor({"a.cpp", 0, ""}, "x"), "[fgenplugin|                           a.cpp|0000] x");
    EXPECT_EQ(lineFor({"a.cpp", 123456, ""}, "x"), "[fgenplugin|                           a.cpp|3456] x");
}

TEST(SdbgTest, LongMessageIsCutSoThatTheSuffixStillFits) {
    const std::string line = lineFor({kSessionUnit, 7, "<end>\n"}, std::string(600, 'm'));
    // With the terminator, 511 characters fill 512 bytes. The prefix takes 51 and the suffix 6,
    // which leaves room for 454 of the 600 letters.
    EXPECT_EQ(line.size(), 511u);
    EXPECT_EQ(line.substr(line.size() - 6), "<end>\n");
    EXPECT_EQ(line[line.size() - 7], 'm');
}

TEST(SdbgTest, LevelBelowTheTraceLevelPrintsNothing) {
    const qxsdbg::LineContext context{"unit.cpp", 9, "\n"};
    // The two levels show that the threshold lies above 4095 and no higher than 16384. A dropped
    // line does not even leave its prefix.
    EXPECT_EQ(capturedStderr([&] { qxsdbg::printLineAtLevel(4095, context, "dropped %d", 1); }), "");
    EXPECT_EQ(capturedStderr([&] { qxsdbg::printLineAtLevel(16384, context, "kept %d", 2); }),
              "[fgenplugin|                        unit.cpp|0009] kept 2\n");
    EXPECT_EQ(capturedStderr([] { qxsdbg::print("%s-%d", "plain", 3); }), "plain-3");
}

TEST(SdbgTest, UnprefixedPrintIsCutTo511Characters) {
    const std::string out = capturedStderr([] { qxsdbg::print("%s", std::string(700, 'p').c_str()); });
    EXPECT_EQ(out.size(), 511u);
}

TEST(ConsoleTraceDestinationTest, WritesThroughSdbgAndDescribesItself) {
    apal::tConsoleTraceDestination destination;
    // The text is data, not a format, so %d comes out literally. A counted write ends at the count
    // or at the terminator, whichever comes first.
    EXPECT_EQ(capturedStderr([&] { destination.write("text %d"); }), "text %d");
    EXPECT_EQ(capturedStderr([&] { destination.writeCounted("abcdef", 3); }), "abc");
    EXPECT_EQ(capturedStderr([&] { destination.writeCounted("ab", 30); }), "ab");

    char small[5] = {'x', 'x', 'x', 'x', 'x'};
    std::size_t needed = 0;
    // Four characters and the terminator fit, while needed reports the size for the whole text.
    // With size 0 the buffer is not touched, not even for a terminator.
    destination.describe(small, sizeof small, needed);
    EXPECT_STREQ(small, " --d");
    EXPECT_EQ(needed, 20u);
    char none = 'x';
    destination.describe(&none, 0, needed);
    EXPECT_EQ(none, 'x');
    EXPECT_STREQ(destination.name(), "qxsdbg_printf");
    EXPECT_TRUE(destination.isOpen());
}

TEST(TraceTest, ProcessTraceIsEnabledOverTheConsole) {
    EXPECT_TRUE(apal::processTrace().isEnabled());
    EXPECT_EQ(&apal::processTrace().destination(), &apal::consoleTraceDestination());
}

TEST(NumberFormatTest, WritesDigitsBehindTheRadixTag) {
    struct Case {
        std::uint64_t value;
        std::uint32_t radix;
        const char* expected;
    };
    const Case cases[] = {
        {255, 16, "0xFF"},
        {255, 10, "255"},
        {255, 8, "8#377"},
        {0, 2, "2#0"},
        {35, 36, "36#Z"},
        {~std::uint64_t{0}, 16, "0xFFFFFFFFFFFFFFFF"},
        {~std::uint64_t{0}, 2, "2#1111111111111111111111111111111111111111111111111111111111111111"},
    };
    for (const Case& c : cases) {
        // The radix 2 maximum is the longest result: tag, 64 digits and terminator take 67
        // characters. The returned pointer stands on the terminator.
        char buffer[apal::kNumberBufferSize];
        char* end = apal::formatNumber(buffer, c.value, c.radix);
        EXPECT_STREQ(buffer, c.expected);
        EXPECT_EQ(end, buffer + std::strlen(c.expected));
    }
    char buffer[apal::kNumberBufferSize];
    EXPECT_EQ(apal::formatUnsigned(buffer, 0, 10), buffer + 1);
    EXPECT_STREQ(buffer, "0");
    apal::formatUnsigned(buffer, 42, 0);  // no radix: no digits, and no division by zero
    EXPECT_STREQ(buffer, "");
}

TEST(AssertionReportDeathTest, ReportsAndStopsTheProcess) {
    // This style runs the dying statement in a newly started copy of the test program instead of a
    // bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int n = 5;
    // The first line carries the component and path in full, the second their tails. The first
    // pattern wants the path to begin with tests/, so it depends on how the compiler is given the
    // file name.
    EXPECT_DEATH(QXAPAL_ASSERT(n <= 4),
                 "\\[qx6634qxfgenplugin\\|tests/foundation/qxtrace/TraceTest.cpp\\|[0-9]+\\] !!ASSERT!!\n"
                 "\\[fgenplugin\\|.*TraceTest.cpp\\|[0-9]{4}\\] ASSERT\\(n <= 4\\)\n");
}

}  // namespace
