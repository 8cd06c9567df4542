// An exported attribute write that succeeds allocates nothing and leaves no error information behind.
#include <gtest/gtest.h>

#include <array>

#include "api/include/qxFgenVelmar.h"
#include "foundation/constants/AttributeIds.h"
#include "platform/ivi/ivi.h"
#include "tests/iviPlugin/session/SimulatedPluginSession.h"
#include "tests/support/CountingNew.h"

namespace attributeSetAllocationTest {

using qxVelmarQXFgenPlugin::attributeId::kBurstCount;

ViStatus storedError(ViSession vi) {
    ViStatus primary = 0;
    Ivi_GetErrorInfo(vi, &primary, VI_NULL, VI_NULL);
    return primary;
}

TEST(AttributeSetAllocation, ASuccessfulExportedWriteAllocatesNothingAndRecordsNothing) {
    qxtest::SimulatedPluginSession plugin;
    const ViSession vi = plugin.vi();
    // The first write of an attribute makes the engine's slot for it.
    ASSERT_EQ(qxFgenVelmar_SetAttributeViInt32(vi, "", kBurstCount, 2), VI_SUCCESS);
    Ivi_ClearErrorInfo(vi);
    Ivi_ClearErrorInfo(VI_NULL);

    std::array<ViStatus, 3> results{};
    const long before = qxtest::operatorNewCalls();
    results[0] = qxFgenVelmar_SetAttributeViInt32(vi, "", kBurstCount, 1);
    results[1] = qxFgenVelmar_SetAttributeViInt32(vi, "ignored for a session attribute", kBurstCount, 2);
    results[2] = qxFgenVelmar_SetAttributeViInt32(vi, "", kBurstCount, 1);
    const long allocations = qxtest::operatorNewCalls() - before;

    EXPECT_EQ(results, (std::array<ViStatus, 3>{}));
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(storedError(vi), VI_SUCCESS);
    EXPECT_EQ(storedError(VI_NULL), VI_SUCCESS);
}

}  // namespace attributeSetAllocationTest
