#include "config-plugin/qxjsonconfig/ChangedTokens.h"

#include "config-plugin/qxjsonconfig/ConfigurationData.h"

namespace qxjsonconfig {

void computeChanges(const ConfigurationData& before, const ConfigurationData& after, ChangedTokens& changes) {
    const ConfigurationData::EntryMap& old = before.deviceEntries();
    for (const auto& [token, entry] : after.deviceEntries()) {
        const auto found = old.find(token);
        if (found == old.end())
            changes[kChangeAdded].push_back(token);
        else if (*found->second != *entry)
            changes[kChangeChanged].push_back(token);
    }
    for (const auto& [token, entry] : old)
        if (!after.deviceEntries().count(token))
            changes[kChangeRemoved].push_back(token);
}

void mergeChanges(const ChangedTokens& source, ChangedTokens& target) {
    for (const auto& [type, tokens] : source) {
        std::vector<std::string>& list = target[type];
        list.insert(list.end(), tokens.begin(), tokens.end());
    }
}

}  // namespace qxjsonconfig
