/*
 * Holds a device's token, place and two JSON objects; the location argument picks the object, and
 * the typed readers reach it through getJSON.
 */
#include "config-plugin/qxjsonconfig/DeviceEntry.h"

#include <utility>

#include "config-plugin/qxjsonlh/Json.h"

namespace qxjsonconfig {

DeviceEntry::DeviceEntry(std::string token, qxjsonlh::OwnedNode persisted, qxjsonlh::OwnedNode runTime,
                         std::uint64_t place)
    : token_(std::move(token)),
      persisted_(std::move(persisted)),
      runTime_(std::move(runTime)),
      place_(place) {}

// Both objects are duplicated, so changing the copy leaves the original's readers undisturbed.
DeviceEntry::DeviceEntry(const DeviceEntry& other)
    : token_(other.token_),
      persisted_(qxjsonlh::duplicate(other.persisted_.get())),
      runTime_(qxjsonlh::duplicate(other.runTime_.get())),
      place_(other.place_) {}

// Reuses the const overload's choice; casting the const away is sound because this entry is not
// const and owns the nodes.
cJSON* DeviceEntry::getJSON(int location) {
    return const_cast<cJSON*>(std::as_const(*this).getJSON(location));
}

const cJSON* DeviceEntry::getJSON(int location) const {
    switch (location) {
        case kRunTime:
            return runTime_.get();
        case kPersisted:
            return persisted_.get();
        default:
            return nullptr;
    }
}

bool DeviceEntry::getBool(const char* name, int location) const {
    return qxjsonlh::getMemberValue<bool>(getJSON(location), name);
}

std::string DeviceEntry::getString(const char* name, int location) const {
    return qxjsonlh::getMemberValue<std::string>(getJSON(location), name);
}

// Only absence gives an empty result: a member that is present is always read as a bool, so a
// wrong type is an error and not a missing value.
std::optional<bool> DeviceEntry::findBool(const char* name, int location) const {
    const cJSON* member = qxjsonlh::findObjectItem(getJSON(location), name);
    if (!member)
        return std::nullopt;
    return qxjsonlh::getValue<bool>(member);
}

// The place is not compared, so entries that differ only in their position in the document are
// equal.
bool operator==(const DeviceEntry& a, const DeviceEntry& b) {
    return a.token_ == b.token_ && qxjsonlh::equals(a.runTime_.get(), b.runTime_.get()) &&
           qxjsonlh::equals(a.persisted_.get(), b.persisted_.get());
}

}  // namespace qxjsonconfig
