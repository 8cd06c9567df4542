#pragma once

struct cJSON;

namespace qxjsonconfig {

class ConfigurationData;
class DeviceIteratorInterface;

// Completes the entry being built: reads the device (null when the board is absent) and the
// configuration, and adds or replaces members of the entry's persisted and run-time objects.
class AttributeProviderInterface {
public:
    virtual ~AttributeProviderInterface() = default;
    virtual void provide(DeviceIteratorInterface* device, ConfigurationData* configuration, cJSON* persisted,
                         cJSON* runTime) = 0;
};

class CompositeAttributeProviderInterface : public AttributeProviderInterface {
public:
    virtual void add(AttributeProviderInterface* provider) = 0;
};

// Told of every configuration written.
class UpdateableInterface {
public:
    virtual void update(const ConfigurationData& data) = 0;

protected:
    ~UpdateableInterface() = default;
};

}  // namespace qxjsonconfig
