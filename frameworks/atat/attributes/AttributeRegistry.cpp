#include "frameworks/atat/attributes/AttributeRegistry.h"

#include <algorithm>

#include "foundation/qxerr/ErrorSite.h"
#include "foundation/qxhtl/CaseFolding.h"
#include "frameworks/atat/attributes/AttributeElaboration.h"

namespace atat {
namespace {

std::string_view nameOrEmpty(const char* channelName) {
    return channelName ? channelName : "";
}

qxVelmarQXFgenPlugin::AttributeIdentity identityOf(std::uint32_t id, std::string_view channelName) {
    return {id, std::string(channelName)};
}

}  // namespace

AttributeRegistry::AttributeRegistry(std::int32_t errorAttributeNotFound,
                                     std::int32_t errorWrongAttributeType, std::int32_t errorInternalError)
    : errorAttributeNotFound(errorAttributeNotFound),
      errorWrongAttributeType(errorWrongAttributeType),
      errorInternalError(errorInternalError) {}

AttributeRegistry::~AttributeRegistry() = default;

void AttributeRegistry::setDirty(bool dirty) {
    for (const Entry& entry : entries_)
        entry.attribute->setDirty(dirty);
}

bool AttributeRegistry::isDirty() const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const Entry& entry) { return entry.attribute->isDirty(); });
}

std::vector<iattr::AttributeBaseInterface*> AttributeRegistry::attributes() const {
    std::vector<iattr::AttributeBaseInterface*> snapshot;
    snapshot.reserve(entries_.size());
    for (const Entry& entry : entries_)
        snapshot.push_back(entry.attribute);
    return snapshot;
}

AttributeRegistry::Key AttributeRegistry::keyOf(const iattr::AttributeBaseInterface& attribute) {
    return {attribute.getId(), nameOrEmpty(attribute.getName())};
}

int AttributeRegistry::compare(const Entry& entry, const Key& key) {
    if (entry.id != key.id)
        return entry.id < key.id ? -1 : 1;
    return qxsstutf8::compareIgnoringCase(entry.channelName, key.channelName);
}

AttributeRegistry::Position AttributeRegistry::lowerBound(const Key& key) const {
    return std::lower_bound(entries_.begin(), entries_.end(), key,
                            [](const Entry& entry, const Key& k) { return compare(entry, k) < 0; });
}

bool AttributeRegistry::holds(Position position, const Key& key) const {
    return position != entries_.end() && compare(*position, key) == 0;
}

AttributeRegistry::Position AttributeRegistry::find(const Key& key) const {
    const Position found = lowerBound(key);
    return holds(found, key) ? found : entries_.end();
}

bool AttributeRegistry::isRegistered(std::uint32_t id, const char* channelName) const {
    return find({id, nameOrEmpty(channelName)}) != entries_.end();
}

iattr::AttributeBaseInterface& AttributeRegistry::getAttribute(std::uint32_t id,
                                                               const char* channelName) const {
    const Key key{id, nameOrEmpty(channelName)};
    auto found = find(key);
    if (found == entries_.end()) {
        qxVelmarQXFgenPlugin::throwForAttribute(errorAttributeNotFound, QXERR_SITE("errorAttributeNotFound"),
                                                identityOf(id, key.channelName));
    }
    return *found->attribute;
}

void AttributeRegistry::throwWrongAttributeType(std::uint32_t id, const char* channelName) const {
    qxVelmarQXFgenPlugin::throwForAttribute(errorWrongAttributeType, QXERR_SITE("errorWrongAttributeType"),
                                            identityOf(id, nameOrEmpty(channelName)));
}

void AttributeRegistry::addAttribute(iattr::AttributeBaseInterface& attribute) {
    const Key key = keyOf(attribute);
    const Position place = lowerBound(key);
    if (holds(place, key)) {
        qxVelmarQXFgenPlugin::throwForAttribute(
            errorInternalError, QXERR_SITE("errorInternalError"), identityOf(key.id, key.channelName),
            "The attribute id was already added to the attribute registry.");
    }
    entries_.insert(place, Entry{key.id, std::string(key.channelName), &attribute});
}

void AttributeRegistry::removeAttribute(iattr::AttributeBaseInterface& attribute) {
    const Key key = keyOf(attribute);
    auto found = find(key);
    if (found == entries_.end()) {
        qxVelmarQXFgenPlugin::throwForAttribute(errorInternalError, QXERR_SITE("errorInternalError"),
                                                identityOf(key.id, key.channelName),
                                                "Trying to remove an attribute that was not registered.");
    }
    entries_.erase(found);
}

}  // namespace atat
