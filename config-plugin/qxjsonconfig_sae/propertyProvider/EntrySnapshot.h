#pragma once

#include <memory>
#include <string>

#include "config-plugin/qxjsonconfig/SynchronizedConfiguration.h"

namespace qxjsonconfig_sae {

// The current configuration, held for one operation, and the device entry of one token in it.
// An unknown token fails with the lookup's error (0xBFFA917F).
class EntrySnapshot {
public:
    EntrySnapshot(qxjsonconfig::SynchronizedConfigurationInterface& configuration, const std::string& token)
        : data_(configuration.snapshot()), entry_(data_->getDeviceEntry(token)) {}

    const qxjsonconfig::ConfigurationData& data() const { return *data_; }
    const qxjsonconfig::DeviceEntry& entry() const { return entry_; }

private:
    std::shared_ptr<const qxjsonconfig::ConfigurationData> data_;
    const qxjsonconfig::DeviceEntry& entry_;
};

}  // namespace qxjsonconfig_sae
