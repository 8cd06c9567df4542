/*
 * Reports a fixed revision and fills a copy of the configured sensor list with simulated readings
 * on request. The members stay unchanged after construction, so reads need no lock.
 */
#include "config-plugin/qxjsonconfig_sae/deviceInterface/SimulatedHardwareDevice.h"

#include "config-plugin/qxjsonconfig_sae/deviceInterface/SimulatedTemperatures.h"

namespace qxjsonconfig_sae {

SimulatedHardwareDevice::SimulatedHardwareDevice(const char* hardwareRevision, bool hasStaticTemperatures,
                                                 std::optional<std::vector<TemperatureSensor>> sensors)
    : hardwareRevision_(hardwareRevision),
      hasStaticTemperatures_(hasStaticTemperatures),
      sensors_(std::move(sensors)) {}

std::string SimulatedHardwareDevice::getHardwareRevision() {
    return hardwareRevision_;
}

bool SimulatedHardwareDevice::supportsTemperatureSensors() {
    return sensors_.has_value();
}

bool SimulatedHardwareDevice::hasStaticTemperatures() {
    return hasStaticTemperatures_;
}

std::vector<TemperatureSensor> SimulatedHardwareDevice::getTemperatureSensors() {
    std::vector<TemperatureSensor> sensors = sensors_.value_or(std::vector<TemperatureSensor>{});
    // One generator serves the whole list, so successive sensors take successive draws; a
    // generator made inside the loop from the same seed would repeat one value.
    SimulatedTemperatures readings(std::time(nullptr));
    for (TemperatureSensor& sensor : sensors) {
        sensor.value = readings.next();
        // Set without comparing the limits, so the configured limits have to enclose 44.8 to 45.2.
        sensor.status = TemperatureSensor::kWithinLimits;
    }
    return sensors;
}

}  // namespace qxjsonconfig_sae
