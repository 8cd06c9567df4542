#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

#include "attributes/table/AttributeEnumerationCheck.h"
#include "builders/utilities/BuilderFactories.h"
#include "builders/utilities/BuilderList.h"
#include "frameworks/enums/TriggerEdge.h"
#include "frameworks/enums/TriggerType.h"

// The attributes that a board keeps for compatibility but implements only in their default setting, as
// tables of the default enforcers the device expert builds for them.
namespace qxVelmarQXFgenPlugin {

enum class EnforcedValueType : std::uint8_t { kBool, kInt, kDouble, kString, kTriggerEdge, kTriggerType };

struct EnforcedAttribute {
    std::uint32_t id;
    const char* name;
    EnforcedValueType type;
};

namespace defaultEnforcedAttributes {

// Refused with 0xBFFA0010 under the default-attributes root: once per session; once per channel; of the
// marker event whose index equals the channel's, once per channel, and of every marker event beyond the
// channels; once per script trigger.
// The terminal attributes bound to their defaults are not here: the terminal name check keeps them.
extern const std::span<const EnforcedAttribute> kSession;
extern const std::span<const EnforcedAttribute> kChannel;
extern const std::span<const EnforcedAttribute> kMarkerEventOfChannel;
extern const std::span<const EnforcedAttribute> kScriptTrigger;

// Refused with 0xBFFA90BB under the common-data root when the board offers no trigger routing, in place
// of the trigger and event terminal builders: once per session; of every script trigger; of every marker
// event; of every power-enable terminal.
extern const std::span<const EnforcedAttribute> kSessionWithoutTriggerRouting;
extern const std::span<const EnforcedAttribute> kScriptTriggerWithoutTriggerRouting;
extern const std::span<const EnforcedAttribute> kMarkerEventWithoutTriggerRouting;
extern const std::span<const EnforcedAttribute> kPowerEnableWithoutTriggerRouting;

}  // namespace defaultEnforcedAttributes

// Calls visit(std::type_identity<T>{}) with the attribute type of `type`.
template <typename Visit>
void visitEnforcedValueType(EnforcedValueType type, Visit&& visit) {
    switch (type) {
        case EnforcedValueType::kBool:
            return visit(std::type_identity<bool>{});
        case EnforcedValueType::kInt:
            return visit(std::type_identity<int>{});
        case EnforcedValueType::kDouble:
            return visit(std::type_identity<double>{});
        case EnforcedValueType::kString:
            return visit(std::type_identity<std::string>{});
        case EnforcedValueType::kTriggerEdge:
            return visit(std::type_identity<TriggerEdge>{});
        case EnforcedValueType::kTriggerType:
            return visit(std::type_identity<TriggerType>{});
    }
}

// Builds a default enforcer with `code` under `parent` for every attribute of `table`, in table order, and
// hands each to `builders` at once; the integers of an enumerated attribute are refused by their names. `attributeOf(std::type_identity<T>{}, id)` answers the attribute node
// (a midt::DesiredReaderAttributeRecruiterInterface<T>) of one row.
template <typename AttributeOf>
void addDefaultEnforcers(BuilderList& builders, midt::Dependency& parent,
                         std::span<const EnforcedAttribute> table, std::int32_t code,
                         AttributeOf&& attributeOf) {
    for (const EnforcedAttribute& row : table) {
        visitEnforcedValueType(row.type, [&]<typename T>(std::type_identity<T> type) {
            builders.add(makeDefaultEnforcerBuilder<T>(parent, attributeOf(type, row.id), code,
                                                       !enumerationOf(row.id).empty()));
        });
    }
}

}  // namespace qxVelmarQXFgenPlugin
