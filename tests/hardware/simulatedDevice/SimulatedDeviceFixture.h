/*
 * Gives each test a simulated device root with one board and a driver proxy opened on that board's
 * path, so a test can send requests through the proxy and look at or change the board's state
 * directly.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/qxapal/DeviceSimulation.h"
#include "foundation/qxapal/tStatus.h"
#include "hardware/driverProxy/VelmarDriverProxy.h"
#include "hardware/simulatedDevice/SimulatedVelmarDeviceRoot.h"

namespace qxVelmarQXFgenPlugin::testing {

// A simulation root with one board, reached through the real kernel-driver proxy.
class SimulatedDeviceFixture : public ::testing::Test {
protected:
    using tStatus = nQXAPALS100::tStatus;
    static constexpr char kRoot[] = "/qx-test/simulatedDevice";
    static constexpr char kBoardPath[] = "/qx-test/simulatedDevice/fgen_velmar0";

    explicit SimulatedDeviceFixture(const SimulatedBoardConfiguration& configuration = {})
        : board(root->addBoard(kBoardPath, configuration)) {}

    static tStatus statusWithCode(std::int64_t code) {
        tStatus status;
        tStatus::setCode(status, code, "caller", "caller.cpp", 1);
        return status;
    }

    // Members initialise top down: the root must exist before it is installed for kRoot, and the
    // board must be added before the proxy opens its path.
    std::shared_ptr<SimulatedVelmarDeviceRoot> root = std::make_shared<SimulatedVelmarDeviceRoot>();
    nQXAPAL000::ScopedSimulationRoot simulation{kRoot, root};
    std::shared_ptr<SimulatedVelmarBoard> board;
    VelmarDriverProxy proxy{kBoardPath};
};

}  // namespace qxVelmarQXFgenPlugin::testing
