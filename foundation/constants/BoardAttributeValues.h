#pragma once

#include <cstdint>
#include <span>

#include "foundation/constants/AttributeIds.h"

// The values each enumerated attribute takes on the boards, from BoardAttributeValues.def.
namespace qxVelmarQXFgenPlugin::boardAttributeValues {

struct BoardValues {
    std::uint32_t id;
    std::span<const double> values;
};

#define X(attribute, ...) inline constexpr double attribute##Values[] = {__VA_ARGS__};
#include "foundation/constants/BoardAttributeValues.def"
#undef X

inline constexpr BoardValues kBoardValues[] = {
#define X(attribute, ...) {attributeId::attribute, attribute##Values},
#include "foundation/constants/BoardAttributeValues.def"
#undef X
};

// The row of attribute `id`; empty when the boards take every value of its enumeration.
constexpr std::span<const double> boardValuesOf(std::uint32_t id) {
    for (const BoardValues& row : kBoardValues) {
        if (row.id == id)
            return row.values;
    }
    return {};
}

}  // namespace qxVelmarQXFgenPlugin::boardAttributeValues
