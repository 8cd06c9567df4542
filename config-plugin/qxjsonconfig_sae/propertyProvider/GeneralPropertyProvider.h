#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "config-plugin/qxjsonconfig/SynchronizedConfiguration.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/CompositePropertyProvider.h"

namespace qxjsonconfig_sae {

// The item's identity, fixed from its device entry at construction (name, unique identifier, interface
// path, simulated flag, serial number), and the user alias, presence and deletable flag, which load reads
// again from the current configuration after every invalidate. Any thread; the mutex guards the loaded
// values and is held while load takes the configuration's snapshot (lock order: this, then the
// configuration's locks).
class GeneralPropertyProvider : public ReadOnlyPropertyProvider {
public:
    // The entry is read only here; a missing or mistyped member fails with the JSON error.
    GeneralPropertyProvider(const char* token, qxjsonconfig::SynchronizedConfigurationInterface& configuration,
                            const qxjsonconfig::DeviceEntry& entry);

    // The alias, presence and deletable tags match exactly; the identity tags by group.
    std::int32_t providesProperty(std::uint32_t tag) override;
    void invalidate() override;
    void getProperties(const sysapicpp::PropertyBagHandle& bag) override;
    // Fails with 0xBFFA917F when the token has left the configuration; values replaced before a failure stay.
    void load() override;

private:
    std::string token_;
    qxjsonconfig::SynchronizedConfigurationInterface& configuration_;
    std::mutex mutex_;
    bool loaded_ = false;
    CompositePropertyProvider children_;
    std::string alias_;
    std::int32_t presence_ = 0;
    bool deletable_ = false;
};

// The serial number as the service shows it: empty for "" and "0", one to seven characters padded with
// leading '0' to eight, longer texts unchanged.
std::string formatSerialNumber(const std::string& stored);

}  // namespace qxjsonconfig_sae
