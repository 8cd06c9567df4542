#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "foundation/qxapal/DeviceSimulation.h"
#include "foundation/qxerr/Exception.h"
#include "hardware/simulatedDevice/SimulatedVelmarDeviceRoot.h"

namespace qx6634_sae::testing {

// One simulated board behind its kernel driver, reached by its interface path.
class BoardFixture : public ::testing::Test {
protected:
    static constexpr char kRoot[] = "/qx-test/qx6634_sae";
    static constexpr char kBoardPath[] = "/qx-test/qx6634_sae/fgen_velmar0";
    static constexpr char kPassword[] = "pw";

    BoardFixture() : board(root->addBoard(kBoardPath, {.calibrationPassword = kPassword})) {}

    // The code of the qxerr::Exception that the action raises, 0 when it raises none.
    static std::int32_t codeOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const qxerr::Exception& error) {
            return error.code();
        }
        return 0;
    }

    std::shared_ptr<qxVelmarQXFgenPlugin::SimulatedVelmarDeviceRoot> root =
        std::make_shared<qxVelmarQXFgenPlugin::SimulatedVelmarDeviceRoot>();
    qxVelmarQXFgenPlugin::nQXAPAL000::ScopedSimulationRoot simulation{kRoot, root};
    std::shared_ptr<qxVelmarQXFgenPlugin::SimulatedVelmarBoard> board;
};

}  // namespace qx6634_sae::testing
