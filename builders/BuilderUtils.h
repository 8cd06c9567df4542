#pragma once

#include <concepts>
#include <cstdint>

#include "builders/utilities/AttributeErrorInfo.h"

namespace qxVelmarQXFgenPlugin {

namespace detail {
double checkFinite(double value, const AttributeIdentity& attribute, std::int32_t code);
}  // namespace detail

// Answers the attribute's desired value, read through a desired reader or a coerced writer of double.
// NaN and the infinities are refused with `code` (0xBFFA0010 at every caller), naming the attribute and
// the value as a float entry (kUsageTypeInvalidValue).
template <typename Accessor>
requires std::derived_from<Accessor, midt::AttributeErrorInfoAccessor<double>>
double checkFiniteValue(const Accessor& reader, std::int32_t code) {
    return detail::checkFinite(reader.getDesired(), identityOf(reader), code);
}

}  // namespace qxVelmarQXFgenPlugin
