#pragma once

#include <type_traits>
#include <vector>

#include "builders/utilities/ElaborationEntries.h"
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

}  // namespace qxVelmarQXFgenPlugin
