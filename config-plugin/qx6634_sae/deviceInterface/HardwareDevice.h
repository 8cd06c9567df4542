#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config-plugin/qxjsonconfig_sae/deviceInterface/HardwareDeviceInterface.h"

namespace qx6634_sae {

// The hardware device of a real board: the revision given at construction and the temperature sensors
// read from the board. Holds nothing open between calls; no lock, no changing state.
class HardwareDevice : public qxjsonconfig_sae::HardwareDeviceInterface {
public:
    HardwareDevice(std::string interfacePath, std::string hardwareRevision);

    std::string getHardwareRevision() override;
    bool supportsTemperatureSensors() override;
    bool hasStaticTemperatures() override;
    // "Analog Front End", "FPGA", "DRAM", "Calibration Circuit", "Ambient"; a failed read fails the list.
    std::vector<qxjsonconfig_sae::TemperatureSensor> getTemperatureSensors() override;

private:
    qxjsonconfig_sae::TemperatureSensor readSensor(std::int32_t id);

    std::string interfacePath_;
    std::string hardwareRevision_;
};

}  // namespace qx6634_sae
