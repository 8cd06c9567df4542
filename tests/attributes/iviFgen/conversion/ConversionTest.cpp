/*
 * Pins the conversions between numeric codes and the source names or enumerators of the clock,
 * terminal and trigger settings. Where a conversion exists in both directions, codes are sent
 * there and back, so a change made on one side only shows up as a failure. Refused codes run
 * through refusedCodeOf, which flattens the raised status into a RefusedCode whose fields are
 * compared one by one. The tests share no state and can run in any order.
 */
#include "attributes/iviFgen/conversion/conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "attributes/lockstep/conversion/conversion.h"
#include "foundation/qxerr/Exception.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

TEST(IviFgenConversionTest, SampleClockSourcesMapToUpdateClockCodesIgnoringCase) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"OnboardClock", 0}, {"pxi_star", 131},   {"PXI_Trig0", 141}, {"PXI_Trig6", 147},
        {"PXI_TRIG7", 1010}, {"DDC_ClkIn", 1203}, {"ClkIn", 1202},    {"", 1},
        {"PFI0", 1},
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(sampleClockSourceToUpdateClockSource(name), code) << name;
}

TEST(IviFgenConversionTest, TerminalSourcesOfTheStartTriggerIgnoreCase) {
    EXPECT_EQ(startTriggerToIviTriggerSource(TriggerType::kDigitalEdge, "pfi5"), 1016);
    // The type counts as well as the source: PFI5 gives 1016 with a digital edge but 2 with type
    // 105.
    EXPECT_EQ(startTriggerToIviTriggerSource(static_cast<TriggerType>(105), "PFI5"), 2);
    EXPECT_EQ(startTriggerToIviStartTriggerSource(TriggerType::kDigitalLevel, "pxi_trig4"), "PXI_TRIG4");
    // Trigger lines end at 7, so 8 falls back to "External" here, whereas
    // normalizeStartTriggerSource refuses PXI_TRIG8.
    EXPECT_EQ(startTriggerToIviStartTriggerSource(TriggerType::kDigitalEdge, "PXI_Trig8"), "External");
}

TEST(IviFgenConversionTest, LockstepTriggerTypesCoverTheFourKnownTypesOnly) {
    EXPECT_EQ(triggerTypeToLockstepTriggerType(TriggerType::kNone), 4);
    EXPECT_EQ(triggerTypeToLockstepTriggerType(TriggerType::kDigitalEdge), 2);
    EXPECT_EQ(triggerTypeToLockstepTriggerType(TriggerType::kDigitalLevel), 3);
    EXPECT_EQ(triggerTypeToLockstepTriggerType(TriggerType::kSoftwareEdge), 5);
    // A type outside the four must throw rather than receive a default code.
    EXPECT_THROW(triggerTypeToLockstepTriggerType(static_cast<TriggerType>(105)), qxerr::Exception);
}

struct RefusedCode {
    std::int32_t code;
    std::string constant;
    std::string entries;
    std::string file;
};

// The braces fill RefusedCode in declaration order, and three of its fields are strings, so
// reordering the struct would swap them without a compile error.
template <typename Conversion>
RefusedCode refusedCodeOf(Conversion&& conversion) {
    qxerr::Status caught;
    qxtest::expectThrows(conversion, caught);
    return {caught.code, qxtest::errorConstantOf(caught), qxtest::orderedDataOf(caught),
            qxtest::memberText(caught.detail, "file")};
}

// Builds the complete list with its brackets, so an equality check also proves that no further
// entry was attached. For 2 the entry carries "value":2 as a bare number, without quotes.
std::string int32Usage(const char* usage, std::int32_t value) {
    return std::string(R"([{"type":"usage","usage":")") + usage + R"(","value":)" + std::to_string(value) +
           R"(,"value_type":"int32_t"}])";
}

TEST(IviFgenConversionTest, UpdateClockCodesNameTheSampleClockSourceAndComeBackFromIt) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "OnboardClock"}, {1202, "ClkIn"},     {131, "PXI_Star"},   {141, "PXI_Trig0"},
        {147, "PXI_Trig6"},  {1010, "PXI_Trig7"}, {1203, "DDC_ClkIn"},
    };
    for (const auto& [code, name] : cases) {
        EXPECT_EQ(updateClockSourceToSampleClockSource(code), name) << code;
        EXPECT_EQ(sampleClockSourceToUpdateClockSource(name), code) << code;
    }
    // Code 1 is read as ClkIn but stays out of the table, because ClkIn converts back to 1202 and
    // the round trip would fail.
    EXPECT_EQ(updateClockSourceToSampleClockSource(1), "ClkIn");
    // The refused codes sit next to accepted ones: 140 and 148 frame the run 141 to 147, 1011
    // follows 1010, and 1201 precedes 1202.
    for (const std::int32_t code : {2, 140, 148, 1011, 1201, -1}) {
        const RefusedCode refused = refusedCodeOf([&] { updateClockSourceToSampleClockSource(code); });
        EXPECT_EQ(refused.code, qxtest::kIviValueNotSupported) << code;
        // The constant is compared as source text, not as a number; evaluated, it is 0xBFFA0013.
        EXPECT_EQ(refused.constant, "(((-2147483647L-1) + 0x3FFA0000L) + 0x13)");
        EXPECT_EQ(refused.entries, int32Usage("kUsageTypeSampClkSrc", code));
        EXPECT_TRUE(refused.file.ends_with("attributes/iviFgen/conversion/conversion.cpp")) << refused.file;
    }
}

// Several codes share a name, such as 1 and 1201 for PXI_Clk or 101 and 1010 for SYNB7, so a name
// could not lead back to one code and only this direction is checked.
TEST(IviFgenConversionTest, ReferenceClockCodesNameTheirSource) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "None"},     {1, "PXI_Clk"},     {1201, "PXI_Clk"}, {101, "SYNB7"},          {1010, "SYNB7"},
        {118, "TTL7"},   {141, "SYNB0"},     {147, "SYNB6"},    {1019, "OnboardRefClk"}, {1200, "RefIn"},
        {1202, "ClkIn"}, {1203, "DDCClkIn"},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(iviRefClockSourceToName(code), name) << code;
    for (const std::int32_t code : {2, 100, 119, 148, 1000, 1204}) {
        const RefusedCode refused = refusedCodeOf([&] { iviRefClockSourceToName(code); });
        // Unknown reference clock codes raise kIviInvalidValue, while unknown update clock codes
        // raise kIviValueNotSupported; callers see the difference.
        EXPECT_EQ(refused.code, qxtest::kIviInvalidValue) << code;
        EXPECT_EQ(refused.constant, "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)");
        EXPECT_EQ(refused.entries, int32Usage("kUsageTypeRequestedValue", code));
    }
}

TEST(IviFgenConversionTest, TerminalConfigurationCodesConvertBothWays) {
    for (const std::int32_t code : {0, 1})
        EXPECT_EQ(terminalConfigurationToIvi(iviToTerminalConfiguration(code)), code);
    // The round trip would also pass with both codes swapped in both directions, so this line ties
    // 1 to kDifferential.
    EXPECT_EQ(iviToTerminalConfiguration(1), TerminalConfiguration::kDifferential);
    EXPECT_EQ(refusedCodeOf([] { iviToTerminalConfiguration(300); }).entries,
              int32Usage("kUsageTypeRequestedValue", 300));
}

TEST(IviFgenConversionTest, TriggerSourceCodesComeBackFromTheStartTriggerTheySelect) {
    for (const std::int32_t code : {0, 2, 141, 144, 147, 1010, 1011, 1012, 1016}) {
        const StartTrigger trigger = iviTriggerSourceToStartTrigger(code);
        EXPECT_EQ(startTriggerToIviTriggerSource(trigger.type, trigger.source), code) << code;
    }
    // Code 1 is checked in this direction only and is therefore left out of the loop above.
    const StartTrigger pfi0 = iviTriggerSourceToStartTrigger(1);
    EXPECT_EQ(pfi0.type, TriggerType::kDigitalEdge);
    EXPECT_EQ(pfi0.source, "PFI0");
}

TEST(IviFgenConversionTest, StartTriggerSourceTextsComeBackInTheirCanonicalSpelling) {
    const std::pair<const char*, const char*> cases[] = {
        {"PXI_TRIG0", "PXI_TRIG0"}, {"TTL7", "PXI_TRIG7"},    {"SYNB2", "PXI_TRIG2"},
        {"External", "External"},   {"Software", "Software"}, {"Immediate", "Immediate"},
    };
    for (const auto& [text, canonical] : cases) {
        const StartTrigger trigger = normalizeStartTriggerSource(text);
        EXPECT_EQ(startTriggerToIviStartTriggerSource(trigger.type, trigger.source), canonical) << text;
    }
    // Matching is exact here, unlike in the conversions that ignore case: Pxi_Trig1, software and
    // a leading blank are all refused. SYNB7 is refused too, although SYNB2 is accepted.
    for (const char* text : {"SYNB7", "PXI_TRIG8", "TTL", "TTLA", "Pxi_Trig1", "software", " External"})
        EXPECT_EQ(refusedCodeOf([&] { normalizeStartTriggerSource(text); }).code,
                  qxtest::kIviValueNotSupported)
            << text;
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
