#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include <boost/shared_ptr.hpp>

#include "config-plugin/qxjsonconfig/DeviceEntry.h"
#include "config-plugin/qxjsonlh/OwnedNode.h"

namespace qxjsonconfig {

// The in-memory configuration: the file's document, a run-time root that is never written, and the
// entries by persistent token. Every entry has a member of its token's name under the document's
// "devices" and under the run-time root, and points at those two members. Copying deep-copies both trees
// (a snapshot); moving takes them and leaves the source the default document. No lock of its own: used inside a Configuration or as a snapshot under its owner's lock.
// A copy remembers the version it was taken from and the tokens it added, removed or handed out to change
// since, so that what differs between the two is found from those tokens alone (changedSince); an entry
// handed out to change is changed before the data is copied again.
class ConfigurationData {
public:
    using EntryMap = std::map<std::string, boost::shared_ptr<DeviceEntry>>;

    // The default document, no entries.
    ConfigurationData();
    ConfigurationData(const ConfigurationData& other);
    ConfigurationData(ConfigurationData&& other);
    ConfigurationData& operator=(const ConfigurationData&) = delete;
    ConfigurationData& operator=(ConfigurationData&& other);
    ~ConfigurationData();

    // kRunTime: the run-time root; kPersisted: the document's "devices"; null for anything else.
    cJSON* getRoot(int location) const;
    const cJSON* document() const { return document_.get(); }
    const EntryMap& deviceEntries() const { return entries_; }

    // Whether this data is a copy of `before`, as it is now, with only touchedTokens() changed since.
    bool changedSince(const ConfigurationData& before) const;
    const std::set<std::string>& touchedTokens() const { return touched_; }

    // 0xBFFA917F for an unknown token.
    const DeviceEntry& getDeviceEntry(const std::string& token) const;
    DeviceEntry& getMutableDeviceEntry(const std::string& token);

    // Takes both objects; -52013 when the token is present already.
    void addDeviceEntry(const std::string& token, qxjsonlh::OwnedNode persisted, qxjsonlh::OwnedNode runTime);
    // 0xBFFA917F for an unknown token.
    void removeDeviceEntry(const std::string& token);

private:
    DeviceEntry& entryOf(const std::string& token) const;
    // A new version, with the token among those touched since the copy.
    void touch(const std::string& token);
    // Takes the other's trees, entries and history.
    void take(ConfigurationData& other);

    qxjsonlh::OwnedNode document_;
    qxjsonlh::OwnedNode runTimeRoot_;
    EntryMap entries_;
    // Unique in the process for each state of each object; 0 in origin_ for no copy.
    std::uint64_t version_;
    std::uint64_t origin_ = 0;
    std::set<std::string> touched_;
};

}  // namespace qxjsonconfig
