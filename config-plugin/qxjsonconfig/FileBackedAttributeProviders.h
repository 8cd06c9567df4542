#pragma once

#include "config-plugin/qxjsonconfig/CompositeAttributeProvider.h"
#include "config-plugin/qxjsonlh/Json.h"

namespace qxjsonconfig {

// Adds the default when the persisted object lacks the member; bool or unsigned int. The key must outlive
// the provider.
template <typename T>
class GenericFileBackedAttributeProvider : public AttributeProviderInterface {
public:
    GenericFileBackedAttributeProvider(const char* key, T defaultValue) : key_(key), default_(defaultValue) {}
    GenericFileBackedAttributeProvider(const GenericFileBackedAttributeProvider&) = delete;
    GenericFileBackedAttributeProvider& operator=(const GenericFileBackedAttributeProvider&) = delete;

    void provide(DeviceIteratorInterface*, ConfigurationData*, cJSON* persisted, cJSON*) override {
        if (!qxjsonlh::findObjectItem(persisted, key_))
            qxjsonlh::setObjectItem(persisted, key_, default_);
    }

private:
    const char* key_;
    T default_;
};

// "simulated" (false when missing); the run-time "is_present" is true with a device, else "simulated".
class IsSimulatedAndIsPresentAttributeProvider : public GenericFileBackedAttributeProvider<bool> {
public:
    IsSimulatedAndIsPresentAttributeProvider();
    void provide(DeviceIteratorInterface* device, ConfigurationData* configuration, cJSON* persisted,
                 cJSON* runTime) override;
};

// "debug_session_configuration" (1 when missing) and "debug_session_server_is_out_of_process" (false).
class DebugSessionAttributeProvider : public CompositeAttributeProvider {
public:
    DebugSessionAttributeProvider();

private:
    GenericFileBackedAttributeProvider<unsigned int> configuration_;
    GenericFileBackedAttributeProvider<bool> outOfProcess_;
};

}  // namespace qxjsonconfig
