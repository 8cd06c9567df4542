#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/qxerr/ElaborationBuilder.h"

// The usage entries in which builders describe a refused value and the allowed ones, for the plug-in's own
// value types. Each appends one entry at the cursor and returns the cursor after it, so that entries chain
// in a fixed order. An enumeration entry's "value_type" names the attribute whose value it describes.
namespace qxVelmarQXFgenPlugin {

template <typename Enumeration>
struct EnumUsage {
    const char* usage;
    std::uint32_t attributeId;
    Enumeration value;
};

template <typename Enumeration>
struct EnumListUsage {
    const char* usage;
    std::uint32_t attributeId;
    const std::vector<Enumeration>& values;
};

struct BoolUsage {
    const char* usage;
    bool value;
};

struct FloatListUsage {
    const char* usage;
    const std::vector<double>& values;
};

struct StringListUsage {
    const char* usage;
    const std::vector<std::string>& values;
};

template <typename Enumeration>
requires std::is_enum_v<Enumeration> qxerr::ElaborationBuilder& appendEnumUsage(
    qxerr::ElaborationBuilder& cursor, const EnumUsage<Enumeration>& entry) {
    return cursor.addUsageEnum(entry.usage, static_cast<std::int32_t>(entry.value),
                               static_cast<std::int32_t>(entry.attributeId));
}

template <typename Enumeration>
requires std::is_enum_v<Enumeration> qxerr::ElaborationBuilder& appendEnumListUsage(
    qxerr::ElaborationBuilder& cursor, const EnumListUsage<Enumeration>& entry) {
    std::vector<std::int32_t> numbers;
    numbers.reserve(entry.values.size());
    for (Enumeration value : entry.values)
        numbers.push_back(static_cast<std::int32_t>(value));
    return cursor.addUsageEnumArray(entry.usage, numbers, static_cast<std::int32_t>(entry.attributeId));
}

qxerr::ElaborationBuilder& appendBoolUsage(qxerr::ElaborationBuilder& cursor, const BoolUsage& entry);
qxerr::ElaborationBuilder& appendFloatListUsage(qxerr::ElaborationBuilder& cursor,
                                                const FloatListUsage& entry);
qxerr::ElaborationBuilder& appendStringListUsage(qxerr::ElaborationBuilder& cursor,
                                                 const StringListUsage& entry);

}  // namespace qxVelmarQXFgenPlugin
