#pragma once

#include "config-plugin/qxjsonconfig/AttributeProviderInterface.h"

namespace qxjsonconfig {

// "serial_number": the board's device property "serialNumber" while present; "" when missing otherwise.
class SerialNumberAttributeProvider : public AttributeProviderInterface {
public:
    void provide(DeviceIteratorInterface* device, ConfigurationData* configuration, cJSON* persisted,
                 cJSON* runTime) override;
};

// The run-time "interface_path": the board's interface path, "" when absent.
class InterfacePathAttributeProvider : public AttributeProviderInterface {
public:
    void provide(DeviceIteratorInterface* device, ConfigurationData* configuration, cJSON* persisted,
                 cJSON* runTime) override;
};

}  // namespace qxjsonconfig
