#pragma once

#include <string>

namespace qxjsonconfig {

class ConfigurationData;
class DeviceEntry;

// Gives an entry a new alias. Bound to one configuration (not owned) for one operation.
class SimpleRenamer {
public:
    explicit SimpleRenamer(ConfigurationData& data) : data_(data) {}
    virtual ~SimpleRenamer() = default;

    // The alias must pass requireValidAlias. When another entry holds it (ignoring case): without
    // displacing 0xBFFA917A; with displacing that entry gets its alias with a numeric suffix made unique,
    // and is returned so that the caller reports it too. Null otherwise. Every entry changed is changed
    // through getMutableDeviceEntry; a refusal changes nothing.
    const DeviceEntry* rename(const std::string& token, const std::string& newAlias, bool displace);

private:
    ConfigurationData& data_;
};

}  // namespace qxjsonconfig
