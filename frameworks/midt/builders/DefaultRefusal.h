#pragma once

#include <cstdint>
#include <type_traits>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "frameworks/atat/attributes/AttributeElaboration.h"
#include "frameworks/atat/ranges/DefaultComparison.h"
#include "frameworks/midt/builders/UsageValue.h"

namespace midt {

// Refuses a value of an attribute pinned to its default unless it equals the default: raises `errorCode`
// (never 0), naming the attribute, the value as kUsageTypeInvalidValue and the default as
// kUsageTypeValidValues. Doubles compare within 1e-12 relative, texts ignoring case, the rest exactly. The
// integers of an `enumerated` attribute are written as its enumeration values, so that the texts name them.
// A commit's enforcer and a check of a value both refuse through here, so that they answer alike.
template <typename T>
void enforceDefault(const qxVelmarQXFgenPlugin::AttributeIdentity& identity, const T& value,
                    const T& defaultValue, std::int32_t errorCode, bool enumerated) {
    if (atat::DefaultComparison<T>::equal(value, defaultValue))
        return;
    const auto addValue = [&](qxerr::ElaborationBuilder& elaboration, const char* usage, const T& entry) {
        if constexpr (std::is_same_v<T, int>) {
            if (enumerated) {
                elaboration.addUsageEnum(usage, entry, static_cast<std::int32_t>(identity.id));
                return;
            }
        }
        addUsageValue(elaboration, usage, entry, identity.id);
    };
    QXERR_THROW_FORWARDED(errorCode, qxerr::forwarded::errorCode,
                          [&](qxerr::ElaborationBuilder& elaboration) {
                              qxVelmarQXFgenPlugin::addAttributeElaboration(elaboration, identity);
                              addValue(elaboration, "kUsageTypeInvalidValue", value);
                              addValue(elaboration, "kUsageTypeValidValues", defaultValue);
                          });
}

}  // namespace midt
