#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config-plugin/qxjsonconfig_sae/deviceInterface/HardwareDeviceInterface.h"

namespace qxjsonconfig_sae {

// The hardware device of a simulated board: a fixed revision and sensors whose every read gives new
// simulated values within the sensors' limits. No changing state; any thread may call.
class SimulatedHardwareDevice : public HardwareDeviceInterface {
public:
    SimulatedHardwareDevice(const char* hardwareRevision, bool hasStaticTemperatures,
                            std::optional<std::vector<TemperatureSensor>> sensors);

    std::string getHardwareRevision() override;
    // True when the device was given a sensor list.
    bool supportsTemperatureSensors() override;
    bool hasStaticTemperatures() override;
    // The list in its order, each with a new reading and status 0; an empty list without sensors.
    std::vector<TemperatureSensor> getTemperatureSensors() override;

private:
    std::string hardwareRevision_;
    bool hasStaticTemperatures_;
    std::optional<std::vector<TemperatureSensor>> sensors_;
};

}  // namespace qxjsonconfig_sae
