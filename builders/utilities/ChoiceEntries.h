#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

#include "builders/utilities/ElaborationEntries.h"
#include "foundation/FixedPoint/CompareDoubles.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "frameworks/atat/attributes/AttributeElaboration.h"

// The entries of a value refused because it is not among the allowed ones: the attribute, the value as
// kUsageTypeInvalidValue and the allowed values, in their given order, as kUsageTypeValidValues.
namespace qxVelmarQXFgenPlugin {

// Doubles as a float entry and a list of float texts.
qxerr::ElaborationBuilder& appendChoiceEntries(qxerr::ElaborationBuilder& cursor,
                                               const AttributeIdentity& attribute, double value,
                                               const std::vector<double>& allowed);

// Enumerations as enumeration entries of the attribute, so that the translator can name the values.
template <typename Enumeration>
requires std::is_enum_v<Enumeration> qxerr::ElaborationBuilder& appendChoiceEntries(
    qxerr::ElaborationBuilder& cursor, const AttributeIdentity& attribute, Enumeration value,
    const std::vector<Enumeration>& allowed) {
    addAttributeElaboration(cursor, attribute);
    appendEnumUsage(cursor, EnumUsage<Enumeration>{"kUsageTypeInvalidValue", attribute.id, value});
    return appendEnumListUsage(cursor,
                               EnumListUsage<Enumeration>{"kUsageTypeValidValues", attribute.id, allowed});
}

// Refuses `value` of the attribute unless `allowed` lists it (an empty list allows everything): 0xBFFA0010 and
// the whole list in its stored order. Doubles match within 1e-12 relative and NaN matches nothing.
template <typename T>
void refuseUnlessAllowed(const AttributeIdentity& attribute, const T& value, const std::vector<T>& allowed) {
    const auto matches = [&](const T& each) {
        if constexpr (std::is_floating_point_v<T>)
            return compareDoubles(value, each) == 0;
        else
            return value == each;
    };
    if (allowed.empty() || std::any_of(allowed.begin(), allowed.end(), matches))
        return;
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
        appendChoiceEntries(elaboration, attribute, value, allowed);
    });
}

// `value` itself once refuseUnlessAllowed has let it pass.
template <typename T>
T checkedChoice(const AttributeIdentity& attribute, const T& value, const std::vector<T>& allowed) {
    refuseUnlessAllowed(attribute, value, allowed);
    return value;
}

// Refuses a key that an attribute-to-setting map lacks with 0xBFFA0010, listing the map's keys.
template <typename Enumeration>
[[noreturn]] void throwMissingKey(const AttributeIdentity& attribute, Enumeration key,
                                  const std::vector<Enumeration>& keys) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
        appendChoiceEntries(elaboration, attribute, key, keys);
    });
}

// Returns when `key` is a key of `map`; refuses it otherwise, listing the map's keys in ascending order.
template <typename Map>
void checkMapKey(const Map& map, const typename Map::key_type& key, const AttributeIdentity& attribute) {
    if (map.find(key) != map.end())
        return;
    std::vector<typename Map::key_type> keys;
    keys.reserve(map.size());
    for (const auto& entry : map)
        keys.push_back(entry.first);
    throwMissingKey(attribute, key, keys);
}

}  // namespace qxVelmarQXFgenPlugin
