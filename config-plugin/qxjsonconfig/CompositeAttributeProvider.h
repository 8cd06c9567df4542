/*
 * Lets a group of attribute providers be used wherever a single one is expected: providers are
 * added first, and each provide call then hands all of them the same device, configuration and
 * entry objects.
 */
#pragma once

#include <vector>

#include "config-plugin/qxjsonconfig/AttributeProviderInterface.h"

namespace qxjsonconfig {

// Runs its providers (not owned) in the order added.
class CompositeAttributeProvider : public CompositeAttributeProviderInterface {
public:
    CompositeAttributeProvider() = default;
    CompositeAttributeProvider(const CompositeAttributeProvider&) = delete;
    CompositeAttributeProvider& operator=(const CompositeAttributeProvider&) = delete;

    void provide(DeviceIteratorInterface* device, ConfigurationData* configuration, cJSON* persisted,
                 cJSON* runTime) override;
    void add(AttributeProviderInterface* provider) override;

private:
    // Plain pointers, so each provider must outlive the last provide call.
    std::vector<AttributeProviderInterface*> providers_;
};

}  // namespace qxjsonconfig
