#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "foundation/qxerr/ElaborationBuilder.h"

namespace midt {

// Appends an attribute value to an error elaboration as the usage entry of its type. Values of an
// enumeration become enumeration entries of the attribute `attributeId`; the others ignore it.
void addUsageValue(qxerr::ElaborationBuilder& elaboration, const char* usage, double value,
                   std::uint32_t attributeId);
void addUsageValue(qxerr::ElaborationBuilder& elaboration, const char* usage, const std::string& value,
                   std::uint32_t attributeId);
void addUsageValue(qxerr::ElaborationBuilder& elaboration, const char* usage, bool value,
                   std::uint32_t attributeId);
void addUsageValue(qxerr::ElaborationBuilder& elaboration, const char* usage, int value,
                   std::uint32_t attributeId);
void addUsageValue(qxerr::ElaborationBuilder& elaboration, const char* usage, unsigned int value,
                   std::uint32_t attributeId);
void addUsageValue(qxerr::ElaborationBuilder& elaboration, const char* usage, long value,
                   std::uint32_t attributeId);
void addUsageValue(qxerr::ElaborationBuilder& elaboration, const char* usage, unsigned long value,
                   std::uint32_t attributeId);

template <typename Enumeration>
requires std::is_enum_v<Enumeration>
void addUsageValue(qxerr::ElaborationBuilder& elaboration, const char* usage, Enumeration value,
                   std::uint32_t attributeId) {
    elaboration.addUsageEnum(usage, static_cast<std::int32_t>(value), static_cast<std::int32_t>(attributeId));
}

}  // namespace midt
