/*
 * Checks the text that produceScript writes for a sequence of waveform steps. The trigger mode and
 * type choose the frame around the steps, and each step adds its own generate lines. The full text
 * is compared, so line breaks and blank lines count. The second test covers the two ends: no
 * steps, and steps with an unknown mode.
 */
#include "builders/components/arbseq/ArbSeqScriptProducer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/qxerr/ErrorCodes.h"
#include "tests/builders/components/common/GroupingLocale.h"
#include "tests/frameworks/support/ErrorDetail.h"

namespace qxVelmarQXFgenPlugin::arbseq {
namespace {

constexpr auto kTriggered = TriggerType::kDigitalEdge;

// wfmA three times whole, then wfmB once, its first 128 samples, with a marker at 64.
std::string twoSteps(TriggerMode mode, TriggerType type, std::uint32_t firstLoops = 3) {
    // The four lists run in parallel, one element per step. A sample count of 0 writes no subset
    // clause and a marker position of -1 no marker clause.
    return produceScript("arbSeqScript", mode, type, {"wfmA", "wfmB"}, {firstLoops, 1}, {0, 128}, {-1, 64},
                         "Marker0", "StartTrigger");
}

// The arguments given to twoSteps and the exact script expected from them.
struct Case {
    TriggerMode mode;
    TriggerType type;
    std::uint32_t firstLoops;
    const char* text;
};

TEST(ArbSeqScriptProducerTest, WritesTheScriptOfEachTriggerMode) {
    // Triggered, kStepped waits after each step, the last included. kBurst repeats a step until
    // the trigger comes, so its 3 loops are written out as three generate lines, and 0 loops leave
    // an empty body. kSingle has no outer "repeat forever". Without a trigger, kStepped and kBurst
    // fall back to counted repeats inside the endless loop.
    const Case cases[] = {
        {TriggerMode::kStepped, kTriggered, 3,
         "script arbSeqScript\nrepeat forever\n\nrepeat 3\ngenerate wfmA\nend repeat\nclear StartTrigger\n"
         "wait until StartTrigger\nrepeat 1\ngenerate wfmB subset(0, 128) Marker0(64)\nend repeat\n"
         "clear StartTrigger\nwait until StartTrigger\nend repeat\nend script"},
        {TriggerMode::kBurst, kTriggered, 3,
         "script arbSeqScript\nrepeat forever\n\nclear StartTrigger\nrepeat until StartTrigger\ngenerate "
         "wfmA\n"
         "generate wfmA\ngenerate wfmA\nend repeat\nclear StartTrigger\nrepeat until StartTrigger\n"
         "generate wfmB subset(0, 128) Marker0(64)\nend repeat\nend repeat\nend script"},
        {TriggerMode::kSingle, kTriggered, 3,
         "script arbSeqScript\n\nrepeat 3\ngenerate wfmA\nend repeat\nrepeat 1\n"
         "generate wfmB subset(0, 128) Marker0(64)\nend repeat\nend script"},
        {TriggerMode::kStepped, TriggerType::kNone, 3,
         "script arbSeqScript\nrepeat forever\n\nrepeat 3\ngenerate wfmA\nend repeat\nrepeat 1\n"
         "generate wfmB subset(0, 128) Marker0(64)\nend repeat\nend repeat\nend script"},
        {TriggerMode::kBurst, TriggerType::kNone, 2000,
         "script arbSeqScript\nrepeat forever\n\nrepeat 2000\ngenerate wfmA\nend repeat\nrepeat 1\n"
         "generate wfmB subset(0, 128) Marker0(64)\nend repeat\nend repeat\nend script"},
        {TriggerMode::kBurst, kTriggered, 0,
         "script arbSeqScript\nrepeat forever\n\nclear StartTrigger\nrepeat until StartTrigger\n\nend "
         "repeat\n"
         "clear StartTrigger\nrepeat until StartTrigger\ngenerate wfmB subset(0, 128) Marker0(64)\nend "
         "repeat\n"
         "end repeat\nend script"},
    };
    // Must live through the loop. The count 2000 is where digit grouping would show, and the
    // script must read "repeat 2000" without a separator.
    test::GroupingLocale grouping;
    for (const Case& c : cases)
        EXPECT_EQ(twoSteps(c.mode, c.type, c.firstLoops), c.text);
}

TEST(ArbSeqScriptProducerTest, NoStepsGiveNoScriptEvenForAnUnknownTriggerMode) {
    // The mode 0 is as unknown as the 5 below, yet an empty step list returns an empty script
    // before the mode matters.
    EXPECT_EQ(produceScript("arbSeqScript", static_cast<TriggerMode>(0), kTriggered, {}, {}, {}, {},
                            "Marker0", "StartTrigger"),
              "");
    qxerr::Status caught;
    // With steps present the unknown mode does matter and must raise a software fault.
    qxtest::expectThrows([&] { twoSteps(static_cast<TriggerMode>(5), kTriggered); }, caught);
    EXPECT_EQ(caught.code, qxzyl::kErrorSoftwareFault);
    EXPECT_EQ(qxtest::orderedDataOf(caught), R"([{"type":"comment","comment":"Trigger mode unknown"}])");
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::arbseq
