/*
 * Sets up a recording kernel device for a test and opens two proxies on it, so that their calls
 * end up as recorded requests with scripted answers. A test installs kernel.answer, calls a
 * method, then looks at kernel.requests and the status.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/qxapal/DeviceSimulation.h"
#include "foundation/qxapal/tStatus.h"
#include "hardware/driverProxy/ProxyHelper.h"
#include "hardware/driverProxy/VelmarDriverProxy.h"
#include "hardware/driverProxy/tInterfaceProxy_velmar.h"
#include "tests/hardware/driverProxy/RecordingKernelDevice.h"

namespace qxVelmarQXFgenPlugin::testing {

// A board's proxy and a bare generated proxy, both on one recording kernel device.
class DriverProxyFixture : public ::testing::Test {
protected:
    using tStatus = nQXAPALS100::tStatus;
    static constexpr char kRoot[] = "/qx-test/driverProxy";
    static constexpr char kBoardPath[] = "/qx-test/driverProxy/board0";

    DriverProxyFixture() {
        tStatus status;
        generated.open(kBoardPath, status);
        EXPECT_EQ(status.code, 0);
    }

    static tStatus statusWithCode(std::int64_t code) {
        tStatus status;
        tStatus::setCode(status, code, "caller", "caller.cpp", 1);
        return status;
    }

    // Every request is answered with `kernelStatus` at `offset` of its output block.
    void answerWithKernelStatus(std::size_t offset, std::int32_t kernelStatus) {
        kernel.answer = [=](const RecordedRequest&, std::span<std::byte> output) {
            putValue(output, offset, kernelStatus);
            return 0;
        };
    }

    // The order of these members matters: the device must exist before the simulation that serves
    // it under kRoot, and the simulation before a proxy opens kBoardPath. Destruction runs
    // backwards, so the proxies go first.
    std::shared_ptr<RecordingKernelRoot> root = std::make_shared<RecordingKernelRoot>();
    nQXAPAL000::ScopedSimulationRoot simulation{kRoot, root};
    RecordingKernelDevice& kernel = *root->device;
    VelmarDriverProxy proxy{kBoardPath};
    atut::ProxyHelper<tInterfaceProxy_velmar> generated;
};

}  // namespace qxVelmarQXFgenPlugin::testing
