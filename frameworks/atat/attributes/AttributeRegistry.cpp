/*
 * Finds attributes by id and channel name in a vector kept sorted by both, so that lookups and
 * inserts share one binary search. In front of it, each thread remembers its last few successful
 * lookups, tied to the registry's generation. Adding or removing an attribute takes a new
 * generation, which makes the lookups remembered for the old one miss in every thread without
 * touching their memory. The registry stores plain pointers and does not delete the attributes, so
 * each must stay alive while it is registered.
 */
#include "frameworks/atat/attributes/AttributeRegistry.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

#include "foundation/caseFolding/CaseFolding.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "frameworks/atat/attributes/AttributeElaboration.h"

namespace atat {
namespace {

// A string_view must not be built from a null pointer. The view borrows the caller's characters
// and is valid only as long as they are.
std::string_view nameOrEmpty(const char* channelName) {
    return channelName ? channelName : "";
}

qxVelmarQXFgenPlugin::AttributeIdentity identityOf(std::uint32_t id, std::string_view channelName) {
    return {id, std::string(channelName)};
}

// Counted for the whole process, so that no two registries, nor two states of one, share a generation;
// 0 is never handed out.
std::uint64_t nextRegistryGeneration() {
    // Relaxed order is enough because only the uniqueness of the number matters; no other data is
    // published through it.
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The calling thread's last successful lookups, each tied to the registry generation it was made in. Names
// longer than the buffer are not remembered, so nothing here allocates or throws.
class RecentRegistryLookups {
public:
    iattr::AttributeBaseInterface* find(std::uint64_t generation, std::uint32_t id,
                                        std::string_view channelName) const noexcept {
        for (const Lookup& lookup : lookups_) {
            // The length is compared before the bytes, so memcmp never reads past the stored name.
            // The comparison is exact although the registry ignores case: "ch0" and "CH0" take
            // separate slots that lead to the same attribute.
            if (lookup.generation == generation && lookup.id == id && lookup.length == channelName.size() &&
                std::memcmp(lookup.channelName.data(), channelName.data(), channelName.size()) == 0) {
                return lookup.attribute;
            }
        }
        return nullptr;
    }

    void remember(std::uint64_t generation, std::uint32_t id, std::string_view channelName,
                  iattr::AttributeBaseInterface& attribute) noexcept {
        // A name of 22 bytes still fits; one of 23 is searched in the registry each time. The
        // limit also keeps the length within its 8-bit field.
        if (channelName.size() > kMaxNameLength)
            return;
        // The slots are reused in turn, so the ninth lookup overwrites the first. No check for
        // duplicates is needed, because getAttribute comes here only after find has missed.
        Lookup& lookup = lookups_[next_];
        next_ = (next_ + 1) % lookups_.size();
        lookup.generation = generation;
        lookup.id = id;
        lookup.length = static_cast<std::uint8_t>(channelName.size());
        std::memcpy(lookup.channelName.data(), channelName.data(), channelName.size());
        lookup.attribute = &attribute;
    }

private:
    static constexpr std::size_t kMaxNameLength = 22;
    struct Lookup {
        // A slot not yet used keeps 0 and so can never match a registry's generation.
        std::uint64_t generation = 0;
        std::uint32_t id = 0;
        std::uint8_t length = 0;
        std::array<char, kMaxNameLength> channelName{};
        iattr::AttributeBaseInterface* attribute = nullptr;
    };
    std::array<Lookup, 8> lookups_{};
    std::size_t next_ = 0;
};

RecentRegistryLookups& recentRegistryLookups() {
    // One set per thread needs no lock. It serves all registries the thread uses, since the
    // generation tells them apart.
    thread_local RecentRegistryLookups lookups;
    return lookups;
}

}  // namespace

AttributeRegistry::AttributeRegistry(std::int32_t errorAttributeNotFound,
                                     std::int32_t errorWrongAttributeType, std::int32_t errorInternalError)
    : errorAttributeNotFound(errorAttributeNotFound),
      errorWrongAttributeType(errorWrongAttributeType),
      errorInternalError(errorInternalError),
      generation_(nextRegistryGeneration()) {}

AttributeRegistry::~AttributeRegistry() = default;

void AttributeRegistry::setDirty(bool dirty) {
    for (const Entry& entry : entries_)
        entry.attribute->setDirty(dirty);
}

bool AttributeRegistry::isDirty() const {
    // False for an empty registry.
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const Entry& entry) { return entry.attribute->isDirty(); });
}

std::vector<iattr::AttributeBaseInterface*> AttributeRegistry::attributes() const {
    // A copy of the pointers in id and name order, so a caller can add or remove attributes while
    // walking it.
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
    // Compared rather than subtracted, because the difference of two unsigned ids would wrap.
    if (entry.id != key.id)
        return entry.id < key.id ? -1 : 1;
    return qxsstutf8::compareIgnoringCase(entry.channelName, key.channelName);
}

AttributeRegistry::Position AttributeRegistry::lowerBound(const Key& key) const {
    // Gives the first entry not below the key, which is also where a new one belongs: with ids 3
    // and 7, key 5 gives the position of 7.
    return std::lower_bound(entries_.begin(), entries_.end(), key,
                            [](const Entry& entry, const Key& k) { return compare(entry, k) < 0; });
}

bool AttributeRegistry::holds(Position position, const Key& key) const {
    // The end must be ruled out first, as it cannot be dereferenced.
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
    RecentRegistryLookups& recent = recentRegistryLookups();
    // A hit skips the binary search. Failed lookups are not remembered, so an attribute added
    // later is found at once.
    if (iattr::AttributeBaseInterface* known = recent.find(generation_, key.id, key.channelName))
        return *known;
    auto found = find(key);
    if (found == entries_.end()) {
        qxVelmarQXFgenPlugin::throwForAttribute(
            errorAttributeNotFound, QXERR_FORWARDED_SITE(qxerr::forwarded::errorAttributeNotFound),
            identityOf(id, key.channelName));
    }
    recent.remember(generation_, key.id, key.channelName, *found->attribute);
    return *found->attribute;
}

void AttributeRegistry::throwWrongAttributeType(std::uint32_t id, const char* channelName) const {
    qxVelmarQXFgenPlugin::throwForAttribute(errorWrongAttributeType,
                                            QXERR_FORWARDED_SITE(qxerr::forwarded::errorWrongAttributeType),
                                            identityOf(id, nameOrEmpty(channelName)));
}

void AttributeRegistry::addAttribute(iattr::AttributeBaseInterface& attribute) {
    const Key key = keyOf(attribute);
    const Position place = lowerBound(key);
    // Names that differ only in case count as the same key, so "CH0" is refused when "ch0" exists
    // under the same id.
    if (holds(place, key)) {
        qxVelmarQXFgenPlugin::throwForAttribute(
            errorInternalError, QXERR_FORWARDED_SITE(qxerr::forwarded::errorInternalError),
            identityOf(key.id, key.channelName),
            "The attribute id was already added to the attribute registry.");
    }
    // Inserting at the lower bound keeps the order that each search relies on.
    entries_.insert(place, Entry{key.id, std::string(key.channelName), &attribute});
    generation_ = nextRegistryGeneration();
}

void AttributeRegistry::removeAttribute(iattr::AttributeBaseInterface& attribute) {
    // The entry is found by id and name, not by address, so the attribute must still exist and
    // carry the identity it was added with.
    const Key key = keyOf(attribute);
    auto found = find(key);
    if (found == entries_.end()) {
        qxVelmarQXFgenPlugin::throwForAttribute(
            errorInternalError, QXERR_FORWARDED_SITE(qxerr::forwarded::errorInternalError),
            identityOf(key.id, key.channelName), "Trying to remove an attribute that was not registered.");
    }
    entries_.erase(found);
    // Without a new generation, getAttribute could still return the removed attribute from a
    // thread's remembered lookups.
    generation_ = nextRegistryGeneration();
}

}  // namespace atat
