#pragma once

#include "config-plugin/qxjsonconfig/AliasFactoryInterface.h"

namespace qxjsonconfig {

// The base name followed by the smallest number from 1 up that no alias takes ignoring case (FGEN1,
// FGEN2, ...; a freed number is given again). Stateless apart from the base name, which must outlive it.
class SimpleAliasFactory : public AliasFactoryInterface {
public:
    explicit SimpleAliasFactory(const char* baseName) : baseName_(baseName) {}
    std::string makeAlias(DeviceIteratorInterface* device, ConfigurationData& data) override;
    virtual std::string makeNumberedAlias(ConfigurationData& data);

private:
    const char* baseName_;
};

}  // namespace qxjsonconfig
