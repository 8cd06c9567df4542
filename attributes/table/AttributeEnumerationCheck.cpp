/*
 * Checks a value against the list of values its attribute accepts. checkEnumeratedValue fetches
 * the list by identifier and hands a value missing from it to refuseEnumeratedValue, which raises
 * an error that names the valid ones.
 */
#include "attributes/table/AttributeEnumerationCheck.h"

#include <algorithm>
#include <vector>

#include "foundation/constants/AttributeEnumerations.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "frameworks/atat/attributes/AttributeElaboration.h"

namespace qxVelmarQXFgenPlugin {

std::span<const std::int32_t> enumerationOf(std::uint32_t id) {
    for (const attributeEnumerations::Enumeration& enumeration : attributeEnumerations::kEnumerations) {
        if (enumeration.id == id)
            return enumeration.values;
    }
    // An empty span means "not enumerated", which checkEnumeratedValue accepts without a test.
    return {};
}

void checkEnumeratedValue(std::uint32_t id, std::string_view channelName, std::int32_t value) {
    const std::span<const std::int32_t> values = enumerationOf(id);
    // The empty test is needed: searching an empty list finds nothing and would refuse the value.
    if (values.empty() || std::find(values.begin(), values.end(), value) != values.end())
        return;
    refuseEnumeratedValue(id, channelName, value, values);
}

void refuseEnumeratedValue(std::uint32_t id, std::string_view channelName, std::int32_t value,
                           std::span<const std::int32_t> valid) {
    // The enumeration elaborations take the attribute as a signed number.
    const auto attribute = static_cast<std::int32_t>(id);
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
        addAttributeElaboration(elaboration, {id, std::string(channelName)})
            .addUsageEnum("kUsageTypeInvalidValue", value, attribute)
            .addUsageEnumArray("kUsageTypeValidValues", std::vector<std::int32_t>(valid.begin(), valid.end()),
                               attribute);
    });
}

}  // namespace qxVelmarQXFgenPlugin
