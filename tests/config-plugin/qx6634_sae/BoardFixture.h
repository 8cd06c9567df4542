#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/qxapal/DeviceSimulation.h"
#include "hardware/simulatedDevice/SimulatedVelmarDeviceRoot.h"
#include "tests/config-plugin/qxjsonconfig_sae/propertyProvider/ProviderFixture.h"

namespace qx6634_sae::testing {

using qxjsonconfig_sae::test::failureOf;

// One simulated board behind its kernel driver, reached by its interface path.
class BoardFixture : public ::testing::Test {
protected:
    static constexpr char kRoot[] = "/qx-test/qx6634_sae";
    static constexpr char kBoardPath[] = "/qx-test/qx6634_sae/fgen_velmar0";
    static constexpr char kPassword[] = "pw";

    BoardFixture() : board(root->addBoard(kBoardPath, {.calibrationPassword = kPassword})) {}

    std::shared_ptr<qxVelmarQXFgenPlugin::SimulatedVelmarDeviceRoot> root =
        std::make_shared<qxVelmarQXFgenPlugin::SimulatedVelmarDeviceRoot>();
    qxVelmarQXFgenPlugin::nQXAPAL000::ScopedSimulationRoot simulation{kRoot, root};
    std::shared_ptr<qxVelmarQXFgenPlugin::SimulatedVelmarBoard> board;
};

}  // namespace qx6634_sae::testing
