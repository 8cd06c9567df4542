#pragma once

#include <string>

struct cJSON;

namespace qxjsonconfig {

class DeviceEntry;

// The rules for adding and deleting entries of one configuration.
class PolicyInterface {
public:
    virtual ~PolicyInterface() = default;
    virtual bool canAddEntry(const std::string& token, const cJSON* persisted, const cJSON* runTime) = 0;
    // Raises the first reason why the entry may not be added.
    virtual void validateNewEntry(const std::string& token, const cJSON* persisted, const cJSON* runTime) = 0;
    virtual bool isDeletable(const DeviceEntry& entry) = 0;
    virtual void requireDeletable(const DeviceEntry& entry) = 0;
};

}  // namespace qxjsonconfig
