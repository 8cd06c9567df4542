#pragma once

#include <optional>
#include <string>

#include "config-plugin/qxjsonconfig/Keys.h"

struct cJSON;

namespace qxjsonconfig {

// One device of a configuration: its persistent token and its two JSON objects, which belong to the
// owning ConfigurationData's trees. No lock of its own: used inside a Configuration or on a snapshot.
class DeviceEntry {
public:
    DeviceEntry(std::string token, cJSON* persisted, cJSON* runTime)
        : token_(std::move(token)), persisted_(persisted), runTime_(runTime) {}

    const std::string& getToken() const { return token_; }
    // The object of that location, null for any other value.
    cJSON* getJSON(int location) const;

    // -52006 when the member is missing, -52004 when it is of another type.
    bool getBool(const char* name, int location) const;
    std::string getString(const char* name, int location) const;
    // Empty when missing; -52004 when of another type.
    std::optional<bool> findBool(const char* name, int location) const;

    // Same token and equal run-time and persisted objects (qxjsonlh::equals).
    friend bool operator==(const DeviceEntry& a, const DeviceEntry& b);

private:
    std::string token_;
    cJSON* persisted_;
    cJSON* runTime_;
};

}  // namespace qxjsonconfig
