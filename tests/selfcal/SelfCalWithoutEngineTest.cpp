/*
 * Calls the five calibration functions when the engine cannot be used, and expects the same error
 * from each with the outputs left as they were. The build chooses the suite's name and says
 * whether an engine is loaded.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <functional>
#include <string>

#include "selfcal/qx6634SelfCal.h"

// The same test serves a missing engine and an engine that lacks functions.
#ifndef QX_SELFCAL_ENGINE_KIND
#define QX_SELFCAL_ENGINE_KIND MissingEngine
#endif

namespace {

constexpr std::int32_t kInvalidParameter = -52005;

TEST(QX_SELFCAL_ENGINE_KIND, EveryEntryPointReportsTheMissingEngineAndWritesNothing) {
    std::int32_t length = 99;
    char buffer[4] = {'#', '#', '#', '#'};
    const std::function<std::int32_t()> calls[] = {
        [] { return qx6634SelfCal_EnableReport("PXI1Slot2", 1); },
        [&] { return qx6634SelfCal_GetReport("PXI1Slot2", buffer, sizeof buffer); },
        [&] { return qx6634SelfCal_GetReportSize("PXI1Slot2", &length); },
        [] { return qx6634SelfCal_SelfCalibrate("PXI1Slot2"); },
        [] { return qx6634SelfCal_SelfCalibrateWithDevicePath("/dev/qx/fgen_velmar0"); },
    };
    // RTLD_NOLOAD loads nothing; it gives a handle only if the library is already in the process,
    // so this confirms which of the two situations is under test.
    EXPECT_EQ(dlopen("libqxselfcalengine.so", RTLD_NOW | RTLD_NOLOAD) != nullptr,
              QX_SELFCAL_ENGINE_LOADED == 1);
    for (const auto& call : calls)
        EXPECT_EQ(call(), kInvalidParameter);
    EXPECT_EQ(length, 99);
    EXPECT_EQ(std::string(buffer, sizeof buffer), "####");
}

}  // namespace
