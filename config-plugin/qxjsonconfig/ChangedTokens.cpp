/*
 * Works out which device entries were added, removed or changed between two configurations, and
 * joins such results. Tokens are looked up in both entry maps, and their contents are compared
 * only when both maps hold them.
 */
#include "config-plugin/qxjsonconfig/ChangedTokens.h"

#include "config-plugin/qxjsonconfig/ConfigurationData.h"

namespace qxjsonconfig {

namespace {

// Sorts one token found in either map, as the whole comparison would.
void classify(const std::string& token, const ConfigurationData::EntryMap& old,
              const ConfigurationData::EntryMap& now, ChangedTokens& changes) {
    const auto before = old.find(token);
    const auto after = now.find(token);
    if (after == now.end()) {
        // A touched token may be in neither map, for instance when it was added and removed again;
        // that is no change.
        if (before != old.end())
            changes[kChangeRemoved].push_back(token);
    } else if (before == old.end()) {
        changes[kChangeAdded].push_back(token);
    } else if (*before->second != *after->second) {
        // The entries themselves were compared, not their pointers, so an entry rebuilt with equal
        // content is not listed.
        changes[kChangeChanged].push_back(token);
    }
}

}  // namespace

void computeChanges(const ConfigurationData& before, const ConfigurationData& after, ChangedTokens& changes) {
    const ConfigurationData::EntryMap& old = before.deviceEntries();
    const ConfigurationData::EntryMap& now = after.deviceEntries();
    if (after.changedSince(before)) {
        for (const std::string& token : after.touchedTokens())
            classify(token, old, now, changes);
        return;
    }
    // With a and b before, and a different b and c now, this loop lists b as changed and c as
    // added; the next one lists a as removed.
    for (const auto& [token, entry] : now)
        classify(token, old, now, changes);
    for (const auto& [token, entry] : old)
        if (!now.count(token))
            changes[kChangeRemoved].push_back(token);
}

void mergeChanges(const ChangedTokens& source, ChangedTokens& target) {
    for (const auto& [type, tokens] : source) {
        // Creates an empty list for a type the target lacks. Source and target must be different
        // objects, because a vector cannot insert its own range; repeated tokens are kept.
        std::vector<std::string>& list = target[type];
        list.insert(list.end(), tokens.begin(), tokens.end());
    }
}

}  // namespace qxjsonconfig
