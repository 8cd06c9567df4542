/*
 * Keeps the top-level document and the device entries apart and joins them when a document is
 * printed, compared or assembled: devicesInPlace lists the entries' persisted objects in order,
 * and they are put under the empty "devices" object. Copies share entries until
 * getMutableDeviceEntry detaches one. Adding, removing or handing out an entry ends in touch,
 * which records the token and draws a new version; comparing two configurations relies on this
 * history to look at the touched tokens alone.
 */
#include "config-plugin/qxjsonconfig/ConfigurationData.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <atomic>
#include <utility>

#include "config-plugin/qxjsonconfig/ConfigurationErrors.h"
#include "config-plugin/qxjsonconfig/DocumentVersion.h"
#include "config-plugin/qxjsonlh/FormattedPrinter.h"
#include "config-plugin/qxjsonlh/Json.h"
#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace qxjsonconfig {
namespace {

using qxVelmarQXFgenPlugin::nQXAPAL000::errorConstants::qxapalerr_objectNameCollision;

// The returned function refers to the caller's token, so it must run while that string still
// lives.
auto tokenUsage(const std::string& token) {
    return [&token](qxerr::ElaborationBuilder& builder) { builder.addUsageString("kUsageTypeToken", token); };
}

// Atomic because configurations on different threads draw from the same counter. The first version
// drawn is 1, which leaves 0 free to mean no origin.
std::uint64_t newVersion() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// Names as a member lookup compares them: ASCII letters in either case are the same.
bool sameIgnoringCase(const std::string& a, const std::string& b) {
    // Passing both ends makes different lengths unequal: "AB1" matches "ab1" but not "ab10".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

}  // namespace

ConfigurationData::ConfigurationData() : document_(createDefaultDocument()), version_(newVersion()) {}

// The touched tokens start empty even when the source has some, since they are counted from this
// copy on.
ConfigurationData::ConfigurationData(const ConfigurationData& other)
    : document_(qxjsonlh::duplicate(other.document_.get())),
      entries_(other.entries_),
      nextPlace_(other.nextPlace_),
      version_(newVersion()),
      origin_(other.version_) {}

// Starts as a default configuration so that the swap leaves the source with a valid document.
ConfigurationData::ConfigurationData(ConfigurationData&& other) : ConfigurationData() {
    take(other);
}

ConfigurationData& ConfigurationData::operator=(ConfigurationData&& other) {
    // Going through a local leaves the source with the default document and destroys the old
    // contents at return; assigning an object to itself keeps its contents.
    ConfigurationData taken(std::move(other));
    take(taken);
    return *this;
}

// The version moves with the contents, so an earlier copy of the source still counts as changed
// since the object that now holds them.
void ConfigurationData::take(ConfigurationData& other) {
    std::swap(document_, other.document_);
    entries_.swap(other.entries_);
    std::swap(nextPlace_, other.nextPlace_);
    std::swap(version_, other.version_);
    std::swap(origin_, other.origin_);
    touched_.swap(other.touched_);
}

ConfigurationData::~ConfigurationData() = default;

// The members borrow the token text and nodes of the entries, so the result must be used before
// the entries change.
std::vector<qxjsonlh::Member> ConfigurationData::devicesInPlace() const {
    std::vector<const DeviceEntry*> ordered;
    ordered.reserve(entries_.size());
    for (const auto& [token, entry] : entries_)
        ordered.push_back(entry.get());
    // The map is sorted by token, not by place: with "b" added first and "a" second, it yields a,
    // b and the sort restores b, a.
    std::sort(ordered.begin(), ordered.end(),
              [](const DeviceEntry* a, const DeviceEntry* b) { return a->place() < b->place(); });
    std::vector<qxjsonlh::Member> members;
    members.reserve(ordered.size());
    for (const DeviceEntry* entry : ordered)
        members.push_back({entry->getToken().c_str(), entry->getJSON(kPersisted)});
    return members;
}

const cJSON* ConfigurationData::devicesObject() const {
    return qxjsonlh::getObjectItem(document_.get(), keys::devices);
}

// Each persisted object is duplicated because the returned document owns its nodes while the
// entries keep theirs.
qxjsonlh::OwnedNode ConfigurationData::assembleDocument() const {
    qxjsonlh::OwnedNode document = qxjsonlh::duplicate(document_.get());
    cJSON* devices = qxjsonlh::getObjectItem(document.get(), keys::devices);
    for (const qxjsonlh::Member& member : devicesInPlace())
        qxjsonlh::addItemToObject(devices, member.name, qxjsonlh::duplicate(member.value));
    return document;
}

std::string ConfigurationData::printDocument(std::size_t expectedSize) const {
    const std::vector<qxjsonlh::Member> devices = devicesInPlace();
    // The splice names the empty "devices" node and the members to show in it, which spares the
    // deep copy that assembleDocument makes.
    const qxjsonlh::Splice splice{devicesObject(), devices};
    std::string text;
    text.reserve(expectedSize);
    if (!qxjsonlh::FormattedPrinter::print(document_.get(), text, &splice))
        throw std::bad_alloc();
    return text;
}

bool ConfigurationData::sameDocument(const cJSON* document) const {
    const std::vector<qxjsonlh::Member> devices = devicesInPlace();
    return qxjsonlh::equals(document_.get(), document, qxjsonlh::Splice{devicesObject(), devices});
}

bool ConfigurationData::sameDocument(const ConfigurationData& other) const {
    // Without that shared history the touched tokens say nothing about the other configuration, so
    // the whole documents are compared.
    if (!changedSince(other))
        return other.sameDocument(assembleDocument().get());
    // Only the touched entries can differ; a document compares its members by name, not by place.
    if (entries_.size() != other.entries_.size() || !qxjsonlh::equals(document_.get(), other.document_.get()))
        return false;
    // A token touched but absent from both, such as one added and then removed, counts as equal.
    // Run-time objects are left out because the document does not hold them.
    return std::all_of(touched_.begin(), touched_.end(), [&](const std::string& token) {
        const auto mine = entries_.find(token);
        const auto theirs = other.entries_.find(token);
        if (mine == entries_.end() || theirs == other.entries_.end())
            return mine == entries_.end() && theirs == other.entries_.end();
        return qxjsonlh::equals(mine->second->getJSON(kPersisted), theirs->second->getJSON(kPersisted));
    });
}

// Looks at every entry since the map's order is not the document's: with "Dev" at place 2 and
// "DEV" at place 0, the one at place 0 is returned.
const cJSON* ConfigurationData::findPersistedIgnoringCase(const std::string& token) const {
    const DeviceEntry* first = nullptr;
    for (const auto& [name, entry] : entries_)
        if (sameIgnoringCase(name, token) && (!first || entry->place() < first->place()))
            first = entry.get();
    return first ? first->getJSON(kPersisted) : nullptr;
}

// Turns false as soon as `before` is touched, because its version then differs from the one
// remembered here.
bool ConfigurationData::changedSince(const ConfigurationData& before) const {
    return origin_ == before.version_;
}

void ConfigurationData::touch(const std::string& token) {
    touched_.insert(token);
    version_ = newVersion();
}

// A template so that the const and the changing callers share one lookup, each getting the
// iterator its map allows.
template <typename Entries>
auto ConfigurationData::entryOf(Entries& entries, const std::string& token) {
    const auto found = entries.find(token);
    if (found == entries.end())
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorDeviceEntryNotFound, tokenUsage(token));
    return found;
}

const DeviceEntry& ConfigurationData::getDeviceEntry(const std::string& token) const {
    return *entryOf(entries_, token)->second;
}

// The token is recorded when the entry is handed out, whether or not the caller then changes it.
DeviceEntry& ConfigurationData::getMutableDeviceEntry(const std::string& token) {
    boost::shared_ptr<const DeviceEntry>& held = entryOf(entries_, token)->second;
    boost::shared_ptr<DeviceEntry> own;
    // Every entry is made writable and only ever shared as const: one that no other copy holds may be
    // changed in place. The count is read with acquire order, after any release by another copy's thread.
    if (held.use_count() == 1)
        own = boost::const_pointer_cast<DeviceEntry>(held);
    else
        own = boost::shared_ptr<DeviceEntry>(new DeviceEntry(*held));
    // Replaces this map's pointer; other copies keep the entry they had.
    held = own;
    touch(token);
    return *own;
}

// Places only grow and are not reused after a removal, so a token removed and added again goes to
// the end of the document.
void ConfigurationData::addDeviceEntry(const std::string& token, qxjsonlh::OwnedNode persisted,
                                       qxjsonlh::OwnedNode runTime) {
    if (entries_.count(token))
        QXERR_THROW_ENTRY(qxerr::catalogue::qxapalerr_objectNameCollision, tokenUsage(token));
    auto entry = boost::shared_ptr<DeviceEntry>(
        new DeviceEntry(token, std::move(persisted), std::move(runTime), nextPlace_));
    entries_.emplace(token, std::move(entry));
    ++nextPlace_;
    touch(token);
}

// Drops this map's share of the entry; copies that hold it keep it alive.
void ConfigurationData::removeDeviceEntry(const std::string& token) {
    entries_.erase(entryOf(entries_, token));
    touch(token);
}

}  // namespace qxjsonconfig
