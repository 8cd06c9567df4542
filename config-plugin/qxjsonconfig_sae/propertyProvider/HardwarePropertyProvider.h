#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "config-plugin/qxjsonconfig_sae/deviceInterface/HardwareDeviceInterface.h"
#include "config-plugin/qxjsonconfig_sae/deviceInterface/TemperatureSensor.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/PropertyProviderInterface.h"

namespace qxjsonconfig_sae {

// What only the board can tell: its hardware revision (read once) and its temperature sensors. Reading
// the sensors opens the board and calls the kernel driver per sensor, so a device with refreshed sensors
// is read only by requestUpdate, at most once per call, and answers kProvidedAfterUpdate for the sensor
// groups; a device with static sensors is read by load once per invalidate. Errors of the device are
// swallowed: a failed sensor read leaves no sensor data. Any thread; the mutex guards the sensor state
// and is not held while requestUpdate reads the device.
class HardwarePropertyProvider : public PropertyProviderInterface {
public:
    explicit HardwarePropertyProvider(std::unique_ptr<HardwareDeviceInterface> device);

    // Exact tags only.
    std::int32_t providesProperty(std::uint32_t tag) override;
    void invalidate() override;
    // Sensor tags beyond the new count that the bag holds from an earlier read are removed.
    void getProperties(const sysapicpp::PropertyBagHandle& bag) override;
    void load() override;
    // True when the read changed the sensor list or its validity.
    bool requestUpdate(const PropertyTagList& tags) override;
    void setProperties(const sysapicpp::PropertyBagHandle&, const PropertyTagList&, bool, PropertyTagSet&,
                       bool&, std::string*) override {}

    enum class SensorMode : std::int32_t { kNone = 0, kStatic = 1, kRefreshed = 2 };

private:
    using Sensors = std::vector<TemperatureSensor>;

    // The device's sensors; empty and false when the read failed.
    std::pair<Sensors, bool> readSensors();
    // With the mutex held: true when the list or its validity changed.
    bool storeSensors(std::pair<Sensors, bool> read);
    void writeSensors(const sysapicpp::PropertyBagHandle& bag) const;

    std::unique_ptr<HardwareDeviceInterface> device_;
    std::mutex mutex_;
    bool loaded_ = false;
    bool hasSensors_;
    std::string hardwareRevision_;
    SensorMode mode_;
    Sensors sensors_;
    bool sensorsValid_ = false;
    PropertyTagSet provided_;
    PropertyTagSet providedAfterUpdate_;
};

}  // namespace qxjsonconfig_sae
