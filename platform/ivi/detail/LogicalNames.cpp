/*
 * Keeps a mutex-guarded list of logical names, compared without regard to case, and a separate
 * per-thread slot for the name resolved last. add() replaces an entry of the same name, so find()
 * has at most one match. Lookups return copies, which stay usable after a later remove() or
 * clear(). The ivitesting functions at the end pass straight through to the one process-wide
 * table.
 */
#include "platform/ivi/detail/LogicalNames.h"

#include <algorithm>

#include "platform/ivi/detail/ProcessLifetime.h"
#include "platform/ivi/detail/Text.h"

namespace iviengine {

void LogicalNameTable::add(const ivitesting::LogicalName& entry) {
    std::lock_guard guard(mutex_);
    auto same = [&](const ivitesting::LogicalName& e) { return equalsIgnoringCase(e.name, entry.name); };
    // Adding "Scope" when "scope" is present leaves a single entry, spelled "Scope", at the end of
    // the list.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), same), entries_.end());
    entries_.push_back(entry);
}

void LogicalNameTable::remove(const std::string& name) {
    std::lock_guard guard(mutex_);
    auto same = [&](const ivitesting::LogicalName& e) { return equalsIgnoringCase(e.name, name); };
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), same), entries_.end());
}

void LogicalNameTable::clear() {
    std::lock_guard guard(mutex_);
    entries_.clear();
}

std::optional<ivitesting::LogicalName> LogicalNameTable::find(const std::string& name) const {
    std::lock_guard guard(mutex_);
    for (const auto& entry : entries_) {
        if (equalsIgnoringCase(entry.name, name))
            return entry;
    }
    return std::nullopt;
}

std::vector<std::string> LogicalNameTable::names(const std::string& driverPrefix) const {
    std::lock_guard guard(mutex_);
    std::vector<std::string> result;
    for (const auto& entry : entries_) {
        if (driverPrefix.empty() || equalsIgnoringCase(entry.driverPrefix, driverPrefix))
            result.push_back(entry.name);
    }
    // The order goes by character code, so "Zeta" comes before "alpha" although lookups ignore
    // case.
    std::sort(result.begin(), result.end());
    return result;
}

LogicalNameTable& logicalNames() {
    return processLifetime<LogicalNameTable>();
}

// Returned by reference so that callers can set or reset it in place. It starts out empty in each
// thread.
std::optional<ResolvedLogicalName>& lastResolvedLogicalName() {
    thread_local std::optional<ResolvedLogicalName> resolved;
    return resolved;
}

}  // namespace iviengine

namespace ivitesting {

void addLogicalName(const LogicalName& logicalName) {
    iviengine::logicalNames().add(logicalName);
}
void removeLogicalName(const std::string& name) {
    iviengine::logicalNames().remove(name);
}
void clearLogicalNames() {
    iviengine::logicalNames().clear();
}

}  // namespace ivitesting
