#pragma once

#include "config-plugin/qxjsonconfig/AliasFactoryInterface.h"
#include "config-plugin/qxjsonconfig/AttributeProviderInterface.h"

namespace qxjsonconfig {

// Gives a present board without an alias one from the factory (not owned).
class AliasAttributeProvider : public AttributeProviderInterface {
public:
    explicit AliasAttributeProvider(AliasFactoryInterface& factory) : factory_(factory) {}
    AliasAttributeProvider(const AliasAttributeProvider&) = delete;
    AliasAttributeProvider& operator=(const AliasAttributeProvider&) = delete;

    void provide(DeviceIteratorInterface* device, ConfigurationData* configuration, cJSON* persisted,
                 cJSON* runTime) override;

private:
    AliasFactoryInterface& factory_;
};

}  // namespace qxjsonconfig
