#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "config-plugin/qxjsonconfig/DeviceEntry.h"
#include "config-plugin/qxjsonlh/OwnedNode.h"
#include "config-plugin/qxjsonlh/Splice.h"

namespace qxjsonconfig {

// The in-memory configuration: the file's document, whose "devices" are the entries by persistent token,
// each with the object the file keeps and a run-time object that is never written. Copies share the
// entries, which the map therefore holds as const: getMutableDeviceEntry is the only way to change one,
// and it hands out an entry this copy alone holds (copying a shared one first) and records its token. A
// copy costs one pointer per entry and its changes touch nothing another copy, or a reader of one on
// another thread, sees; moving takes everything and leaves the source the default document. No lock of
// its own: used inside a Configuration or as a snapshot under its owner's lock.
// A copy remembers the version it was taken from and the tokens it added, removed or handed out to change
// since, so that what differs between the two is found from those tokens alone (changedSince); an entry
// handed out to change is changed before the data is copied again.
class ConfigurationData {
public:
    using EntryMap = std::map<std::string, boost::shared_ptr<const DeviceEntry>>;

    // The default document, no entries.
    ConfigurationData();
    ConfigurationData(const ConfigurationData& other);
    ConfigurationData(ConfigurationData&& other);
    ConfigurationData& operator=(const ConfigurationData&) = delete;
    ConfigurationData& operator=(ConfigurationData&& other);
    ~ConfigurationData();

    const EntryMap& deviceEntries() const { return entries_; }

    // The document with every entry's persisted object under "devices", in the document's order.
    qxjsonlh::OwnedNode assembleDocument() const;
    // The file's text for the document, as qxjsonlh::print writes the assembled document; room for
    // `expectedSize` characters is made at once.
    std::string printDocument(std::size_t expectedSize = 0) const;
    // Whether the document equals (qxjsonlh::equals) a document read, or another configuration's.
    bool sameDocument(const cJSON* document) const;
    bool sameDocument(const ConfigurationData& other) const;
    // The persisted object of the first entry in the document's order whose token matches in any ASCII
    // letter case, as a member lookup in the document finds it; null when none does.
    const cJSON* findPersistedIgnoringCase(const std::string& token) const;

    // Whether this data is a copy of `before`, as it is now, with only touchedTokens() changed since.
    bool changedSince(const ConfigurationData& before) const;
    const std::set<std::string>& touchedTokens() const { return touched_; }

    // 0xBFFA917F for an unknown token.
    const DeviceEntry& getDeviceEntry(const std::string& token) const;
    // The entry to change, held by this copy alone, its token among those touched; 0xBFFA917F for an
    // unknown token. The reference lasts until the entry is removed or the data copied.
    DeviceEntry& getMutableDeviceEntry(const std::string& token);

    // Takes both objects; -52013 when the token is present already.
    void addDeviceEntry(const std::string& token, qxjsonlh::OwnedNode persisted, qxjsonlh::OwnedNode runTime);
    // 0xBFFA917F for an unknown token.
    void removeDeviceEntry(const std::string& token);

private:
    // The entry's place in the map; 0xBFFA917F for an unknown token.
    template <typename Entries>
    static auto entryOf(Entries& entries, const std::string& token);
    // The entries' persisted objects by token, in the document's order.
    std::vector<qxjsonlh::Member> devicesInPlace() const;
    const cJSON* devicesObject() const;
    // A new version, with the token among those touched since the copy.
    void touch(const std::string& token);
    // Takes the other's document, entries and history.
    void take(ConfigurationData& other);

    // The top-level members; "devices" stays empty here.
    qxjsonlh::OwnedNode document_;
    EntryMap entries_;
    std::uint64_t nextPlace_ = 0;
    // Unique in the process for each state of each object; 0 in origin_ for no copy.
    std::uint64_t version_;
    std::uint64_t origin_ = 0;
    std::set<std::string> touched_;
};

}  // namespace qxjsonconfig
