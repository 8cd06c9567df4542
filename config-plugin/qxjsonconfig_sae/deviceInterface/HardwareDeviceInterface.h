#pragma once

#include <string>
#include <vector>

#include "config-plugin/qxjsonconfig_sae/deviceInterface/TemperatureSensor.h"

namespace qxjsonconfig_sae {

// What an item reads of its board: the hardware revision and the temperature sensors.
class HardwareDeviceInterface {
public:
    virtual ~HardwareDeviceInterface() = default;
    // A single letter.
    virtual std::string getHardwareRevision() = 0;
    virtual bool supportsTemperatureSensors() = 0;
    // True: the sensor values are fixed; false: they are values to refresh.
    virtual bool hasStaticTemperatures() = 0;
    virtual std::vector<TemperatureSensor> getTemperatureSensors() = 0;
};

}  // namespace qxjsonconfig_sae
