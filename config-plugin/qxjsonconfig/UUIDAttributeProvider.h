#pragma once

#include <string>

#include "config-plugin/qxjsonconfig/AttributeProviderInterface.h"

namespace qxjsonconfig {

// A random version-4 UUID, "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" in lowercase, given once when the
// persisted object has none. Failing to read /dev/urandom raises boost::uuids::entropy_error.
class UUIDAttributeProvider : public AttributeProviderInterface {
public:
    void provide(DeviceIteratorInterface* device, ConfigurationData* configuration, cJSON* persisted,
                 cJSON* runTime) override;

    static std::string makeUUID();
};

}  // namespace qxjsonconfig
