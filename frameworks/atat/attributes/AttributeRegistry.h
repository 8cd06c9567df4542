#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frameworks/iattr/AttributeBaseInterface.h"
#include "frameworks/iattr/DirtyableInterface.h"
#include "frameworks/iattr/PublicAPIAttributeInterface.h"

namespace atat {

// The index of one session's attributes by (identifier, channel name), channel names compared ignoring
// case; at most one attribute per key. Holds the attributes without owning them: each attribute node enters
// itself when built and leaves when destroyed.
//
// No lock: used in the thread of the driver call under the session lock, or while the session is built or
// destroyed. A null channel-name text means "".
//
// getAttribute remembers, per thread, its last answers for the registry's current generation, which every
// addition or removal replaces by one no registry has had before; a remembered answer is reused only for
// the same identifier and the same channel-name bytes.
class AttributeRegistry : public virtual iattr::DirtyableInterface {
public:
    // The session passes 0xBFFA0012, 0xBFFA0015 and 0xBFFA9178.
    AttributeRegistry(std::int32_t errorAttributeNotFound, std::int32_t errorWrongAttributeType,
                      std::int32_t errorInternalError);
    AttributeRegistry(const AttributeRegistry&) = delete;
    AttributeRegistry& operator=(const AttributeRegistry&) = delete;
    ~AttributeRegistry() override;

    // Marks, or clears, every registered attribute, in registry order.
    void setDirty(bool dirty) override;
    // Whether any registered attribute is dirty.
    bool isDirty() const override;

    bool isRegistered(std::uint32_t id, const char* channelName) const;
    // A snapshot of every registered attribute, in registry order.
    std::vector<iattr::AttributeBaseInterface*> attributes() const;
    // Raises errorAttributeNotFound when the key is absent.
    iattr::AttributeBaseInterface& getAttribute(std::uint32_t id, const char* channelName) const;
    // As getAttribute, then raises errorWrongAttributeType unless the attribute is also an Interface.
    template <typename Interface>
    Interface& getAttributeAs(std::uint32_t id, const char* channelName) const {
        auto* typed = dynamic_cast<Interface*>(&getAttribute(id, channelName));
        if (!typed)
            throwWrongAttributeType(id, channelName);
        return *typed;
    }

    // Raises errorInternalError when the key is already registered; the registry is then unchanged.
    void addAttribute(iattr::AttributeBaseInterface& attribute);
    // Raises errorInternalError when the key is not registered.
    void removeAttribute(iattr::AttributeBaseInterface& attribute);

private:
    struct Entry {
        std::uint32_t id;
        std::string channelName;
        iattr::AttributeBaseInterface* attribute;
    };
    struct Key {
        std::uint32_t id;
        std::string_view channelName;
    };

    using Position = std::vector<Entry>::const_iterator;

    static Key keyOf(const iattr::AttributeBaseInterface& attribute);
    static int compare(const Entry& entry, const Key& key);
    Position lowerBound(const Key& key) const;
    bool holds(Position position, const Key& key) const;
    Position find(const Key& key) const;
    [[noreturn]] void throwWrongAttributeType(std::uint32_t id, const char* channelName) const;

    // Named as the error constants that the raise sites record.
    const std::int32_t errorAttributeNotFound;
    const std::int32_t errorWrongAttributeType;
    const std::int32_t errorInternalError;
    std::vector<Entry> entries_;  // sorted by id, then channel name ignoring case
    std::uint64_t generation_;
};

}  // namespace atat

namespace qxVelmarQXFgenPlugin {

// The attribute of (id, channel) as seen by the public attribute functions for value type T.
template <typename T>
iattr::PublicAPIAttributeInterface<T>& findPublicAPIAttribute(const atat::AttributeRegistry& registry,
                                                              std::uint32_t id, const char* channelName) {
    return registry.getAttributeAs<iattr::PublicAPIAttributeInterface<T>>(id, channelName);
}

}  // namespace qxVelmarQXFgenPlugin
