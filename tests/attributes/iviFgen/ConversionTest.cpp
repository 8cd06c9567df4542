/*
 * Calls the conversion functions directly, with no session behind them, and pins the integer codes
 * and texts they give for clock sources, start triggers and trigger types.
 */
#include "attributes/iviFgen/conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "attributes/lockstep/conversion.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {
namespace {

TEST(IviFgenConversionTest, SampleClockSourcesMapToUpdateClockCodesIgnoringCase) {
    // PXI_Trig0 to PXI_Trig6 run from 141 to 147, but PXI_Trig7 leaves the run for 1010. The empty
    // text and PFI0 share the code 1.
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
    // The type decides before the terminal does: the same PFI5 that gave 1016 for a digital edge
    // gives 2 here.
    EXPECT_EQ(startTriggerToIviTriggerSource(static_cast<TriggerType>(105), "PFI5"), 2);
    EXPECT_EQ(startTriggerToIviStartTriggerSource(TriggerType::kDigitalLevel, "pxi_trig4"), "PXI_TRIG4");
    EXPECT_EQ(startTriggerToIviStartTriggerSource(TriggerType::kDigitalEdge, "PXI_Trig8"), "External");
}

TEST(IviFgenConversionTest, LockstepTriggerTypesCoverTheFourKnownTypesOnly) {
    EXPECT_EQ(triggerTypeToLockstepTriggerType(TriggerType::kNone), 4);
    EXPECT_EQ(triggerTypeToLockstepTriggerType(TriggerType::kDigitalEdge), 2);
    EXPECT_EQ(triggerTypeToLockstepTriggerType(TriggerType::kDigitalLevel), 3);
    EXPECT_EQ(triggerTypeToLockstepTriggerType(TriggerType::kSoftwareEdge), 5);
    // Type 105 throws here, whereas startTriggerToIviTriggerSource answers it with 2.
    EXPECT_THROW(triggerTypeToLockstepTriggerType(static_cast<TriggerType>(105)), qxerr::Exception);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
