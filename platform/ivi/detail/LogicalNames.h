#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ivi/IviTesting.h"

namespace iviengine {

// The logical names this engine knows (filled by tests). Thread-safe.
class LogicalNameTable {
public:
    void add(const ivitesting::LogicalName& entry);
    void remove(const std::string& name);
    void clear();
    std::optional<ivitesting::LogicalName> find(const std::string& name) const;
    // Sorted names whose driver prefix matches (all for an empty prefix).
    std::vector<std::string> names(const std::string& driverPrefix) const;

private:
    mutable std::mutex mutex_;
    std::vector<ivitesting::LogicalName> entries_;
};

LogicalNameTable& logicalNames();

// The logical name the calling thread resolved last, with the option string that resolution produced:
// the next session this thread creates with that option string belongs to it.
struct ResolvedLogicalName {
    std::string name;
    std::string resourceDescriptor;
    std::string optionString;
};
std::optional<ResolvedLogicalName>& lastResolvedLogicalName();

}  // namespace iviengine
