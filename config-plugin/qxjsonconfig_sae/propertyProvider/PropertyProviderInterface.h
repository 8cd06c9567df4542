#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "foundation/sysapicpp/PropertyBagHandle.h"

namespace qxjsonconfig_sae {

using PropertyTagList = std::vector<std::uint32_t>;
using PropertyTagSet = std::set<std::uint32_t>;

// The low 12 bits of a tag index a member of its group; the rest is the group's base tag.
inline constexpr std::uint32_t kTagIndexMask = 0xFFF;
constexpr std::uint32_t tagGroup(std::uint32_t tag) {
    return tag & ~kTagIndexMask;
}

// Answers of providesProperty.
inline constexpr std::int32_t kNotProvided = 0;
inline constexpr std::int32_t kProvided = 1;
// Provided, but requestUpdate must refresh the value before getProperties.
inline constexpr std::int32_t kProvidedAfterUpdate = 2;

// One source of an item's properties. For a read the expert calls invalidate, load, providesProperty
// per tag, requestUpdate for the tags answered kProvidedAfterUpdate, then getProperties. Providers that
// hold loaded values guard them with a mutex of their own and may be called from any thread.
class PropertyProviderInterface {
public:
    virtual ~PropertyProviderInterface() = default;

    virtual std::int32_t providesProperty(std::uint32_t tag) = 0;
    // Forgets the values that load read.
    virtual void invalidate() = 0;
    virtual void getProperties(const sysapicpp::PropertyBagHandle& bag) = 0;
    // Reads the values that invalidate dropped, when they are not loaded.
    virtual void load() = 0;
    // True when a refreshed value changed.
    virtual bool requestUpdate(const PropertyTagList& tags) = 0;
    // Check-only: validates each requested tag the provider writes and inserts it into `accepted`.
    // Otherwise writes those values. `text` is the caller's out text, passed on unchanged; it may be null.
    virtual void setProperties(const sysapicpp::PropertyBagHandle& bag, const PropertyTagList& tags,
                               bool checkOnly, PropertyTagSet& accepted, bool& report, std::string* text) = 0;
};

// A provider whose values need no loading or refresh and that accepts no writes.
class ReadOnlyPropertyProvider : public PropertyProviderInterface {
public:
    void invalidate() override {}
    void load() override {}
    bool requestUpdate(const PropertyTagList&) override { return false; }
    void setProperties(const sysapicpp::PropertyBagHandle&, const PropertyTagList&, bool, PropertyTagSet&,
                       bool&, std::string*) override {}
};

}  // namespace qxjsonconfig_sae
