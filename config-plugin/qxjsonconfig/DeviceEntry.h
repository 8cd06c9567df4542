#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "config-plugin/qxjsonconfig/Keys.h"
#include "config-plugin/qxjsonlh/OwnedNode.h"

struct cJSON;

namespace qxjsonconfig {

// One device of a configuration: its persistent token, its two JSON objects, which it owns, and its place
// among the configuration's devices. Copies of a configuration share an entry as const, and readers on
// other threads may be reading it: only a configuration's getMutableDeviceEntry hands out an entry to
// change, one that no other copy holds. No lock of its own.
class DeviceEntry {
public:
    DeviceEntry(std::string token, qxjsonlh::OwnedNode persisted, qxjsonlh::OwnedNode runTime,
                std::uint64_t place);
    // A deep copy, in the same place.
    DeviceEntry(const DeviceEntry& other);
    DeviceEntry& operator=(const DeviceEntry&) = delete;

    const std::string& getToken() const { return token_; }
    // The object of that location, null for any other value.
    cJSON* getJSON(int location);
    const cJSON* getJSON(int location) const;
    // Orders the entries of a configuration as its document lists them.
    std::uint64_t place() const { return place_; }

    // -52006 when the member is missing, -52004 when it is of another type.
    bool getBool(const char* name, int location) const;
    std::string getString(const char* name, int location) const;
    // Empty when missing; -52004 when of another type.
    std::optional<bool> findBool(const char* name, int location) const;

    // Same token and equal run-time and persisted objects (qxjsonlh::equals).
    friend bool operator==(const DeviceEntry& a, const DeviceEntry& b);

private:
    std::string token_;
    qxjsonlh::OwnedNode persisted_;
    qxjsonlh::OwnedNode runTime_;
    std::uint64_t place_;
};

}  // namespace qxjsonconfig
