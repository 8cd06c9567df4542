/*
 * Fills in one attribute of a device entry per class, from the board when one is given and with a
 * fallback when the device is null. The serial number goes to the persisted object, the interface
 * path to the run-time one.
 */
#include "config-plugin/qxjsonconfig/DeviceAttributeProviders.h"

#include <string>

#include "config-plugin/qxjsonconfig/DeviceIteratorInterface.h"
#include "config-plugin/qxjsonconfig/Keys.h"
#include "config-plugin/qxjsonlh/Json.h"

namespace qxjsonconfig {

void SerialNumberAttributeProvider::provide(DeviceIteratorInterface* device, ConfigurationData*,
                                            cJSON* persisted, cJSON*) {
    // An absent board keeps the serial number already stored.
    if (device) {
        std::string serialNumber;
        device->getDevicePropertyString("serialNumber", serialNumber);
        qxjsonlh::setObjectItem(persisted, keys::serial_number, serialNumber);
    } else if (!qxjsonlh::findObjectItem(persisted, keys::serial_number)) {
        qxjsonlh::setObjectItem(persisted, keys::serial_number, "");
    }
}

void InterfacePathAttributeProvider::provide(DeviceIteratorInterface* device, ConfigurationData*, cJSON*,
                                             cJSON* runTime) {
    // Written on every call, so the path of a board that has gone does not linger.
    qxjsonlh::setObjectItem(runTime, keys::interface_path,
                            device ? device->getInterfacePath() : std::string());
}

}  // namespace qxjsonconfig
