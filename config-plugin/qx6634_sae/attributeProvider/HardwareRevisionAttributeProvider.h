#pragma once

#include "config-plugin/qxjsonconfig/AttributeProviderInterface.h"

namespace qx6634_sae {

// The run-time "hardware_revision": the board's revision number as a letter ('A' for 0 up to 'Z' for
// 25), "A" without a board. A number above 25 raises -52018.
class HardwareRevisionAttributeProvider : public qxjsonconfig::AttributeProviderInterface {
public:
    void provide(qxjsonconfig::DeviceIteratorInterface* device,
                 qxjsonconfig::ConfigurationData* configuration, cJSON* persisted, cJSON* runTime) override;
};

}  // namespace qx6634_sae
