/*
 * Reads a board's temperature sensors and judges each reading against its limits.
 * getTemperatureSensors calls readSensor for each id in a fixed order; readSensor copies the
 * sensor's entry from the temperatureSensors table, fills in the live values and derives the
 * status from them.
 */
#include "config-plugin/qx6634_sae/deviceInterface/HardwareDevice.h"

#include "config-plugin/qx6634_sae/BoardConstants.h"
#include "config-plugin/qx6634_sae/deviceInterface/BoardCall.h"

namespace qx6634_sae {
namespace {

// The order of the answered list: sensor 4 comes first and sensor 0 last. Each id is both the key
// into temperatureSensors and the index sent to the board.
constexpr std::int32_t kSensorOrder[] = {4, 1, 2, 3, 0};
// Only the FPGA sensor's limits come from the board.
constexpr std::int32_t kFpgaSensor = 1;
constexpr double kThousandthsPerDegree = 1000.0;

// The board's unsigned value carries a signed number, so it is cast before the division: 45500
// gives 45.5, and 0xFFFFFC18 is -1000 and gives -1.0 rather than a huge positive temperature.
double degrees(std::uint32_t thousandths) {
    return static_cast<std::int32_t>(thousandths) / kThousandthsPerDegree;
}

}  // namespace

HardwareDevice::HardwareDevice(std::string interfacePath, std::string hardwareRevision)
    : interfacePath_(std::move(interfacePath)), hardwareRevision_(std::move(hardwareRevision)) {}

std::string HardwareDevice::getHardwareRevision() {
    return hardwareRevision_;
}

bool HardwareDevice::supportsTemperatureSensors() {
    return true;
}

bool HardwareDevice::hasStaticTemperatures() {
    return false;
}

std::vector<qxjsonconfig_sae::TemperatureSensor> HardwareDevice::getTemperatureSensors() {
    std::vector<qxjsonconfig_sae::TemperatureSensor> sensors;
    for (const std::int32_t id : kSensorOrder)
        sensors.push_back(readSensor(id));
    return sensors;
}

qxjsonconfig_sae::TemperatureSensor HardwareDevice::readSensor(std::int32_t id) {
    qxjsonconfig_sae::TemperatureSensor sensor = temperatureSensors.at(id);
    const auto index = static_cast<std::uint32_t>(id);
    // A failed limit read leaves the status failed: the reading is then not asked for, and the call raises.
    callBoard(interfacePath_, [&](auto& proxy, auto& status) {
        if (id == kFpgaSensor) {
            qxVelmarQXFgenPlugin::Method53Settings limits;
            proxy.readTemperatureSensorLimits(index, limits, status);
            sensor.lowerLimit = degrees(limits.values[1]);
            sensor.upperLimit = degrees(limits.values[4]);
        }
        sensor.value = degrees(proxy.readTemperatureSensor(index, status));
    });
    // Must come last, because it needs the reading and, for the FPGA sensor, the limits that
    // replaced those of the table.
    sensor.status =
        qxjsonconfig_sae::TemperatureSensor::statusOf(sensor.value, sensor.lowerLimit, sensor.upperLimit);
    return sensor;
}

}  // namespace qx6634_sae
