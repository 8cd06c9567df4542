#include "config-plugin/qxjsonconfig/ConfigurationData.h"

#include <cjson/cJSON.h>

#include <atomic>
#include <utility>

#include "config-plugin/qxjsonconfig/ConfigurationErrors.h"
#include "config-plugin/qxjsonconfig/DocumentVersion.h"
#include "config-plugin/qxjsonlh/Json.h"
#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace qxjsonconfig {
namespace {

using qxVelmarQXFgenPlugin::nQXAPAL000::errorConstants::qxapalerr_objectNameCollision;

auto tokenUsage(const std::string& token) {
    return [&token](qxerr::ElaborationBuilder& builder) { builder.addUsageString("kUsageTypeToken", token); };
}

std::uint64_t newVersion() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// Deletes exactly the given member, whatever other members share its name ignoring case.
void deleteMember(cJSON* object, cJSON* member) {
    cJSON_Delete(cJSON_DetachItemViaPointer(object, member));
}

}  // namespace

ConfigurationData::ConfigurationData()
    : document_(createDefaultDocument()), runTimeRoot_(qxjsonlh::createObject()), version_(newVersion()) {}

ConfigurationData::ConfigurationData(const ConfigurationData& other)
    : document_(qxjsonlh::duplicate(other.document_.get())),
      runTimeRoot_(qxjsonlh::duplicate(other.runTimeRoot_.get())),
      version_(newVersion()),
      origin_(other.version_) {
    // The copies hold the members in the source's order, so the n-th member of each copy is the copy of
    // the n-th member of the source.
    const cJSON* persistedSource = other.getRoot(kPersisted)->child;
    const cJSON* runTimeSource = other.runTimeRoot_.get()->child;
    cJSON* persisted = getRoot(kPersisted)->child;
    cJSON* runTime = runTimeRoot_.get()->child;
    std::map<const cJSON*, cJSON*> copies;
    for (; persistedSource; persistedSource = persistedSource->next, persisted = persisted->next)
        copies.emplace(persistedSource, persisted);
    for (; runTimeSource; runTimeSource = runTimeSource->next, runTime = runTime->next)
        copies.emplace(runTimeSource, runTime);
    for (const auto& [token, entry] : other.entries_)
        entries_.emplace(
            token, boost::shared_ptr<DeviceEntry>(new DeviceEntry(
                       token, copies.at(entry->getJSON(kPersisted)), copies.at(entry->getJSON(kRunTime)))));
}

ConfigurationData::ConfigurationData(ConfigurationData&& other) : ConfigurationData() {
    take(other);
}

ConfigurationData& ConfigurationData::operator=(ConfigurationData&& other) {
    ConfigurationData taken(std::move(other));
    take(taken);
    return *this;
}

void ConfigurationData::take(ConfigurationData& other) {
    std::swap(document_, other.document_);
    std::swap(runTimeRoot_, other.runTimeRoot_);
    entries_.swap(other.entries_);
    std::swap(version_, other.version_);
    std::swap(origin_, other.origin_);
    touched_.swap(other.touched_);
}

ConfigurationData::~ConfigurationData() {
    entries_.clear();
}

cJSON* ConfigurationData::getRoot(int location) const {
    switch (location) {
        case kRunTime:
            return runTimeRoot_.get();
        case kPersisted:
            return qxjsonlh::getObjectItem(document_.get(), keys::devices);
        default:
            return nullptr;
    }
}

DeviceEntry& ConfigurationData::entryOf(const std::string& token) const {
    const auto found = entries_.find(token);
    if (found == entries_.end())
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorDeviceEntryNotFound, tokenUsage(token));
    return *found->second;
}

const DeviceEntry& ConfigurationData::getDeviceEntry(const std::string& token) const {
    return entryOf(token);
}

DeviceEntry& ConfigurationData::getMutableDeviceEntry(const std::string& token) {
    DeviceEntry& entry = entryOf(token);
    touch(token);
    return entry;
}

bool ConfigurationData::changedSince(const ConfigurationData& before) const {
    return origin_ == before.version_;
}

void ConfigurationData::touch(const std::string& token) {
    touched_.insert(token);
    version_ = newVersion();
}

void ConfigurationData::addDeviceEntry(const std::string& token, qxjsonlh::OwnedNode persisted,
                                       qxjsonlh::OwnedNode runTime) {
    if (entries_.count(token))
        QXERR_THROW_ENTRY(qxerr::catalogue::qxapalerr_objectNameCollision, tokenUsage(token));
    touch(token);
    auto entry = boost::shared_ptr<DeviceEntry>(new DeviceEntry(token, persisted.get(), runTime.get()));
    auto inserted = entries_.emplace(token, entry).first;
    cJSON* devices = getRoot(kPersisted);
    try {
        qxjsonlh::addItemToObject(devices, token.c_str(), std::move(persisted));
        qxjsonlh::addItemToObject(runTimeRoot_.get(), token.c_str(), std::move(runTime));
    } catch (...) {
        if (!persisted)
            deleteMember(devices, entry->getJSON(kPersisted));
        entries_.erase(inserted);
        throw;
    }
}

void ConfigurationData::removeDeviceEntry(const std::string& token) {
    const DeviceEntry& entry = entryOf(token);
    touch(token);
    cJSON* persisted = entry.getJSON(kPersisted);
    cJSON* runTime = entry.getJSON(kRunTime);
    entries_.erase(token);
    deleteMember(getRoot(kPersisted), persisted);
    deleteMember(runTimeRoot_.get(), runTime);
}

}  // namespace qxjsonconfig
