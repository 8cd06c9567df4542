/*
 * Lets a finite double, or a boolean of exactly 0 or 1, pass without effect and turns anything
 * else into an ERR_INVALID_VALUE exception. Both checks end in one shared template, which fills in
 * the attribute and channel.
 */
#include "attributes/table/SettableValueCheck.h"

#include <cmath>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "frameworks/atat/attributes/AttributeElaboration.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// Each caller's addValue gets the builder that already holds the attribute and channel, and
// appends the refused value in its own type.
template <class AddValue>
[[noreturn]] void refuseValue(std::uint32_t id, std::string_view channelName, AddValue addValue) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
        addValue(addAttributeElaboration(elaboration, {id, std::string(channelName)}));
    });
}

}  // namespace

void checkFiniteValue(std::uint32_t id, std::string_view channelName, double value) {
    if (std::isfinite(value))
        return;
    refuseValue(id, channelName, [&](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addUsageDouble("kUsageTypeInvalidValue", value);
    });
}

void checkBooleanValue(std::uint32_t id, std::string_view channelName, std::uint16_t value) {
    if (value == 0 || value == 1)
        return;
    refuseValue(id, channelName, [&](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addUsageUInt32("kUsageTypeInvalidValue", value);
    });
}

}  // namespace qxVelmarQXFgenPlugin
