#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/qxapal/DeviceSimulation.h"
#include "hardware/VelmarHardware.h"
#include "hardware/driverProxy/VelmarDriverProxy.h"
#include "hardware/simulatedDevice/SimulatedVelmarDeviceRoot.h"
#include "qxVelmarCalData/VelmarCalData.h"
#include "tests/rocout/RoutingTestSupport.h"

namespace qxVelmarQXFgenPlugin::testing {

using rocout::test::Raised;
using rocout::test::raisedBy;

// The calibration blobs of a store with default constants for two channels, stored in a simulated
// board's nonvolatile areas so that a bring-up can load them.
inline void storeDefaultCalibrationBlobs(SimulatedVelmarBoard& device) {
    const qxvelmarcaldata::VelmarCalData defaults = qxvelmarcaldata::createDefaultCalData({0, 1});
    std::string self;
    std::string external;
    defaults.serializeSelfCalDataToBlob(self);
    defaults.serializeExternalCalDataToBlob(external);
    device.modify([&](SimulatedBoardState& state) {
        const auto bytesOf = [](const std::string& blob) {
            const auto* first = reinterpret_cast<const std::byte*>(blob.data());
            return std::vector<std::byte>(first, first + blob.size());
        };
        state.area(NonvolatileArea::kSelfCalibration).bytes = bytesOf(self);
        state.area(NonvolatileArea::kExternalCalibration).bytes = bytesOf(external);
    });
}

// A board object over the real kernel-driver proxy on a simulated kernel device, whose call log the
// tests read: by default a two-channel board with every engine and no routing.
class BoardFixture : public ::testing::Test {
protected:
    static constexpr char kRoot[] = "/qx-test/board";
    static constexpr char kBoardPath[] = "/qx-test/board/fgen0";

    explicit BoardFixture(const SimulatedBoardConfiguration& configuration = {})
        : device(root->addBoard(kBoardPath, configuration)) {}

    std::shared_ptr<VelmarHardware> makeBoard(std::uint64_t flags = 0,
                                              std::shared_ptr<RoCoResources> routing = nullptr) {
        auto board = std::make_shared<VelmarHardware>(flags, proxy, store, info,
                                                      std::make_shared<ChannelList>(channels), 0, nullptr,
                                                      std::move(routing));
        device->clearCalls();
        return board;
    }

    // The method numbers the device answered since the last look.
    std::vector<int> takeMethods() {
        std::vector<int> methods;
        for (const std::uint8_t method : device->callMethods())
            methods.push_back(method);
        device->clearCalls();
        return methods;
    }

    std::shared_ptr<SimulatedVelmarDeviceRoot> root = std::make_shared<SimulatedVelmarDeviceRoot>();
    nQXAPAL000::ScopedSimulationRoot simulation{kRoot, root};
    std::shared_ptr<SimulatedVelmarBoard> device;
    std::shared_ptr<VelmarDriverProxyInterface> proxy = VelmarDriverProxy::create(kBoardPath);
    VelmarHardwareDeviceInfo info = readVelmarHardwareDeviceInfo(*proxy);
    std::shared_ptr<qxvelmarcaldata::VelmarCalData> store =
        std::make_shared<qxvelmarcaldata::VelmarCalData>(qxvelmarcaldata::createDefaultCalData({0, 1}));
    std::vector<std::uint32_t> channels{0, 1};
};

}  // namespace qxVelmarQXFgenPlugin::testing
