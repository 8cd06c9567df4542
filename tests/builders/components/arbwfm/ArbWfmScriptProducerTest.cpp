/*
 * Checks the function that composes the waveform script as text, called directly without nodes or
 * attributes. A local helper fixes the names, and the tests vary the trigger mode, trigger type,
 * repeat count and markers and compare the whole script. They also pin down that numbers ignore
 * the process-wide locale and that a mode without a script form throws.
 */
#include "builders/components/arbwfm/ArbWfmScriptProducer.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <vector>

#include "foundation/qxerr/ErrorCodes.h"
#include "tests/builders/components/common/GroupingLocale.h"
#include "tests/frameworks/support/ErrorDetail.h"

namespace qxVelmarQXFgenPlugin::arbwfm {
namespace {

constexpr auto kTriggered = TriggerType::kDigitalEdge;

// Fixes the four names so that a case varies only what shapes the script. The default markers give
// Marker0(0, 64).
std::string produce(TriggerMode mode, TriggerType type, std::int32_t repeatCount,
                    const std::vector<std::uint32_t>& markers = {0, 64}) {
    return produceScript("arbwfmScript", mode, type, repeatCount, "wfm0", markers, "Marker0", "StartTrigger");
}

struct Case {
    TriggerMode mode;
    TriggerType type;
    std::int32_t repeatCount;
    std::vector<std::uint32_t> markers;
    const char* text;
};

TEST(ArbWfmScriptProducerTest, WritesTheScriptOfEachTriggerMode) {
    // The repeat count reaches the text in single mode and in triggered stepped mode. The other
    // rows loop forever and drop it, as the untriggered stepped row does with its 5. A count of -1
    // is printed unsigned, as 2^32 - 1 = 4294967295.
    const Case cases[] = {
        {TriggerMode::kStepped,
         kTriggered,
         2,
         {0, 64},
         "script arbwfmScript\nrepeat forever\nrepeat 2\ngenerate wfm0 Marker0(0, 64)\nend repeat\n"
         "clear StartTrigger\nwait until StartTrigger\nend repeat\nend script"},
        {TriggerMode::kSingle,
         kTriggered,
         2,
         {0, 64},
         "script arbwfmScript\nrepeat 2\ngenerate wfm0 Marker0(0, 64)\nend repeat\nend script"},
        {TriggerMode::kSingle,
         TriggerType::kNone,
         1,
         {},
         "script arbwfmScript\nrepeat 1\ngenerate wfm0\nend repeat\nend script"},
        {TriggerMode::kContinuous,
         kTriggered,
         2,
         {7},
         "script arbwfmScript\nrepeat forever\ngenerate wfm0 Marker0(7)\nend repeat\nend script"},
        {TriggerMode::kBurst,
         kTriggered,
         2,
         {1, 2, 3},
         "script arbwfmScript\nrepeat forever\ngenerate wfm0 Marker0(1, 2, 3)\nend repeat\nend script"},
        {TriggerMode::kStepped,
         TriggerType::kNone,
         5,
         {},
         "script arbwfmScript\nrepeat forever\ngenerate wfm0\nend repeat\nend script"},
        {TriggerMode::kSingle,
         kTriggered,
         -1,
         {},
         "script arbwfmScript\nrepeat 4294967295\ngenerate wfm0\nend repeat\nend script"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(produce(c.mode, c.type, c.repeatCount, c.markers), c.text);
}

TEST(ArbWfmScriptProducerTest, WritesPlainDigitsUnderAGroupingLocale) {
    // Must be in place before the script is produced, since a stream takes the global locale when
    // it is constructed. Digits written through that locale would read 1.000 and 123.456.
    test::GroupingLocale grouping;
    EXPECT_EQ(produce(TriggerMode::kSingle, kTriggered, 1000, {123456}),
              "script arbwfmScript\nrepeat 1000\ngenerate wfm0 Marker0(123456)\nend repeat\nend script");
    EXPECT_EQ(produce(TriggerMode::kStepped, kTriggered, 2),
              "script arbwfmScript\nrepeat forever\nrepeat 2\ngenerate wfm0 Marker0(0, 64)\nend repeat\n"
              "clear StartTrigger\nwait until StartTrigger\nend repeat\nend script");
}

TEST(ArbWfmScriptProducerTest, AnUnknownTriggerModeIsASoftwareFault) {
    // 0 and 5 lie just outside the valid modes 1 to 4. At this level such a mode is a software
    // fault; the builder reports it as an invalid attribute value.
    for (std::int32_t mode : {0, 5}) {
        qxerr::Status caught;
        qxtest::expectThrows([&] { produce(static_cast<TriggerMode>(mode), kTriggered, 1); }, caught);
        EXPECT_EQ(caught.code, qxzyl::kErrorSoftwareFault);
        EXPECT_EQ(qxtest::errorConstantOf(caught), "qxzyl::kErrorSoftwareFault");
        EXPECT_EQ(qxtest::orderedDataOf(caught), R"([{"type":"comment","comment":"Trigger mode unknown"}])");
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::arbwfm
