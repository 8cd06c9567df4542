#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The Set of an integer attribute whose value stands for a terminal, a clock or a configuration converts it
// before it writes: a value with nothing behind it is refused by the conversion. A check converts the value
// the same way and keeps nothing, so that it answers what the Set answers.
namespace qxVelmarQXFgenPlugin {

// Returns when attribute `id` is not converted at its Set or `value` converts; raises the conversion's
// refusal otherwise.
void checkSetConversion(std::uint32_t id, std::int32_t value);

// What the Set of attribute `id` writes for `value` into the attribute its value stands for: that attribute
// and the converted value, a number or a name.
struct ConvertedValue {
    std::uint32_t target;
    std::optional<double> number;
    std::string name;
};

// The converted value, none when the Set of attribute `id` writes no other attribute's value; raises the
// conversion's refusal for a value that does not convert.
std::optional<ConvertedValue> convertedBySet(std::uint32_t id, std::int32_t value);

}  // namespace qxVelmarQXFgenPlugin
