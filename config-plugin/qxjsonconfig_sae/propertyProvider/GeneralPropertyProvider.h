#pragma once

#include <cstdint>
#include <string>

#include "config-plugin/qxjsonconfig/SynchronizedConfiguration.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/LoadedPropertyProvider.h"

namespace qxjsonconfig_sae {

// The item's identity, fixed from its device entry at construction (name, unique identifier, interface
// path, simulated flag, serial number), and the user alias, presence and deletable flag, which load reads
// again from the current configuration after every invalidate (the alias, presence and deletable tags
// match exactly; the identity tags by group). Any thread; load holds the provider's mutex while it takes
// the configuration's snapshot (lock order: this, then the configuration's locks). load fails with
// 0xBFFA917F when the token has left the configuration; values replaced before a failure stay.
class GeneralPropertyProvider : public LoadedPropertyProvider {
public:
    // The entry is read only here; a missing or mistyped member fails with the JSON error.
    GeneralPropertyProvider(const char* token,
                            qxjsonconfig::SynchronizedConfigurationInterface& configuration,
                            const qxjsonconfig::DeviceEntry& entry);

private:
    bool isOwnTag(std::uint32_t tag) const override;
    void readValues() override;
    void writeValues(const sysapicpp::PropertyBagHandle& bag) const override;

    std::string token_;
    qxjsonconfig::SynchronizedConfigurationInterface& configuration_;
    std::string alias_;
    std::int32_t presence_ = 0;
    bool deletable_ = false;
};

// The serial number as the service shows it: empty for "" and "0", one to seven characters padded with
// leading '0' to eight, longer texts unchanged.
std::string formatSerialNumber(const std::string& stored);

}  // namespace qxjsonconfig_sae
