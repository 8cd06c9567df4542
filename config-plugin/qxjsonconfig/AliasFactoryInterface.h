#pragma once

#include <string>

namespace qxjsonconfig {

class ConfigurationData;
class DeviceIteratorInterface;

// The alias of a board newly found: unique ignoring case among the aliases of the configuration.
class AliasFactoryInterface {
public:
    virtual ~AliasFactoryInterface() = default;
    virtual std::string makeAlias(DeviceIteratorInterface* device, ConfigurationData& data) = 0;
};

}  // namespace qxjsonconfig
