#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "selfcal/qx6634SelfCal.h"

namespace {

constexpr std::int32_t kInvalidParameter = -52005;

TEST(SelfCalWithoutEngine, EveryEntryPointReportsTheMissingEngineAndWritesNothing) {
    std::int32_t length = 99;
    char buffer[4] = {'#', '#', '#', '#'};
    const std::function<std::int32_t()> calls[] = {
        [] { return qx6634SelfCal_EnableReport("PXI1Slot2", 1); },
        [&] { return qx6634SelfCal_GetReport("PXI1Slot2", buffer, sizeof buffer); },
        [&] { return qx6634SelfCal_GetReportSize("PXI1Slot2", &length); },
        [] { return qx6634SelfCal_SelfCalibrate("PXI1Slot2"); },
        [] { return qx6634SelfCal_SelfCalibrateWithDevicePath("/dev/qx/fgen_velmar0"); },
    };
    for (const auto& call : calls)
        EXPECT_EQ(call(), kInvalidParameter);
    EXPECT_EQ(length, 99);
    EXPECT_EQ(std::string(buffer, sizeof buffer), "####");
}

}  // namespace
