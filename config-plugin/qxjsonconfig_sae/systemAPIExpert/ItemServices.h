#pragma once

#include "config-plugin/qxjsonconfig/AttributeProviderInterface.h"
#include "config-plugin/qxjsonconfig/Configuration.h"
#include "config-plugin/qxjsonconfig/DeviceIteratorInterface.h"
#include "config-plugin/qxjsonconfig/SynchronizedConfiguration.h"
#include "config-plugin/qxjsonconfig/afaWrappers/LockableFile.h"

namespace qxjsonconfig_sae {

// The configuration store as the items and the expert implementation use it; nothing is owned and
// everything must outlive its users.
struct ConfigurationServices {
    qxjsonconfig::SynchronizedConfigurationInterface& configuration;
    qxjsonconfig::LockableFile& file;
    qxjsonconfig::DeviceIteratorFactoryInterface& iterators;
    qxjsonconfig::AttributeProviderInterface& attributes;
};

// One transaction over the configuration file, which stays locked while the object lives.
class ConfigurationTransaction {
public:
    explicit ConfigurationTransaction(const ConfigurationServices& services)
        : iterator_(services.iterators.create()),
          configuration_(services.file, *iterator_, services.attributes, nullptr,
                         &services.configuration.memo()) {}

    qxjsonconfig::ConfigurationData& data() { return configuration_.data(); }
    // Writes the file, then hands the data to the synchronized configuration; the transaction is over.
    void commit(const ConfigurationServices& services) {
        services.configuration.update(configuration_.share());
    }

private:
    std::unique_ptr<qxjsonconfig::DeviceIteratorInterface> iterator_;
    qxjsonconfig::Configuration configuration_;
};

}  // namespace qxjsonconfig_sae
