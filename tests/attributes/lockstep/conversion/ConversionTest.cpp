/*
 * Checks that lockstep trigger type codes 2 to 5 survive a round trip and that other codes throw.
 */
#include "attributes/lockstep/conversion/conversion.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {
namespace {

TEST(LockstepConversionTest, TriggerTypeCodesConvertBothWays) {
    for (const std::int32_t code : {2, 3, 4, 5})
        EXPECT_EQ(triggerTypeToLockstepTriggerType(lockstepTriggerTypeToTriggerType(code)), code);
    // Two codes swapped in both directions would survive the loop, so one pair is pinned.
    EXPECT_EQ(lockstepTriggerTypeToTriggerType(3), TriggerType::kDigitalLevel);
    for (const std::int32_t code : {0, 1, 6, 102})
        EXPECT_THROW(lockstepTriggerTypeToTriggerType(code), qxerr::Exception) << code;
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
