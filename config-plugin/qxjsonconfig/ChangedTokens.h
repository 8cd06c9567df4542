#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qxjsonconfig {

class ConfigurationData;

// The change types of the item cache.
inline constexpr std::int32_t kChangeAdded = 1;
inline constexpr std::int32_t kChangeRemoved = 2;
inline constexpr std::int32_t kChangeChanged = 3;

// Persistent tokens by change type, each list in the order found.
using ChangedTokens = std::map<std::int32_t, std::vector<std::string>>;

// New tokens as added, differing entries as changed (in the new map's token order), then tokens gone as
// removed (in the old map's order), appended to `changes`. When `after` is a copy of `before` changed since
// (ConfigurationData::changedSince), only the tokens it touched are compared, with the same result.
void computeChanges(const ConfigurationData& before, const ConfigurationData& after, ChangedTokens& changes);
// Appends every list of the source to the target's list of the same type.
void mergeChanges(const ChangedTokens& source, ChangedTokens& target);

}  // namespace qxjsonconfig
