#pragma once

#include <cstdint>

#include "config-plugin/qxjsonconfig/PolicyInterface.h"

namespace qxjsonconfig {

class ConfigurationData;

// Only present simulated entries of a new token and a new alias may be added; a present board that is
// not simulated may not be deleted. Bound to one configuration (not owned) for one operation.
class SimplePolicy : public PolicyInterface {
public:
    explicit SimplePolicy(const ConfigurationData* data) : data_(data) {}

    bool canAddEntry(const std::string& token, const cJSON* persisted, const cJSON* runTime) override;
    void validateNewEntry(const std::string& token, const cJSON* persisted, const cJSON* runTime) override;
    bool isDeletable(const DeviceEntry& entry) override;
    void requireDeletable(const DeviceEntry& entry) override;

private:
    // 0 when the entry may be added, otherwise the code of the first reason.
    std::int32_t refusal(const std::string& token, const cJSON* persisted, const cJSON* runTime) const;

    const ConfigurationData* data_;
};

}  // namespace qxjsonconfig
