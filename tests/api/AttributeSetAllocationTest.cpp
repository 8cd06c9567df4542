// An exported attribute write that succeeds allocates nothing and leaves no error information behind.
#include <gtest/gtest.h>

#include <array>

#include "api/include/qxFgenVelmar.h"
#include "api/include/qxFgenVelmarAttributes.h"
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

// Each write alternates between two values it takes, so that every one is a change; ranged ones run the
// commit's trial of the value too.
struct TakenWrite {
    const char* what;
    ViStatus (*write)(ViSession vi, int turn);
};

const TakenWrite kTakenWrites[] = {
    {"burst count of the session",
     [](ViSession vi, int turn) {
         return qxFgenVelmar_SetAttributeViInt32(vi, turn == 1 ? "ignored for a session attribute" : "",
                                                 kBurstCount, turn % 2 + 1);
     }},
    {"arbitrary gain of channel 0",
     [](ViSession vi, int turn) {
         return qxFgenVelmar_SetAttributeViReal64(vi, "0", QXFGEN_ATTR_ARB_GAIN, turn % 2 == 0 ? 0.5 : 1.0);
     }},
    {"sample rate of every channel",
     [](ViSession vi, int turn) {
         return qxFgenVelmar_SetAttributeViReal64(vi, "", QXFGEN_ATTR_ARB_SAMPLE_RATE,
                                                  turn % 2 == 0 ? 1e6 : 2e6);
     }},
};

TEST(AttributeSetAllocation, ASuccessfulExportedWriteAllocatesNothingAndRecordsNothing) {
    for (const TakenWrite& taken : kTakenWrites) {
        SCOPED_TRACE(taken.what);
        qxtest::SimulatedPluginSession plugin;
        const ViSession vi = plugin.vi();
        // The first write of an attribute makes the engine's slot for it.
        ASSERT_EQ(taken.write(vi, 1), VI_SUCCESS);
        Ivi_ClearErrorInfo(vi);
        Ivi_ClearErrorInfo(VI_NULL);

        std::array<ViStatus, 3> results{};
        const long before = qxtest::operatorNewCalls();
        for (int turn = 0; turn < 3; ++turn)
            results[static_cast<std::size_t>(turn)] = taken.write(vi, turn);
        const long allocations = qxtest::operatorNewCalls() - before;

        EXPECT_EQ(results, (std::array<ViStatus, 3>{}));
        EXPECT_EQ(allocations, 0);
        EXPECT_EQ(storedError(vi), VI_SUCCESS);
        EXPECT_EQ(storedError(VI_NULL), VI_SUCCESS);
    }
}

}  // namespace attributeSetAllocationTest
