#pragma once

#include <cstdint>

// The Set of an integer attribute whose value stands for a terminal, a clock or a configuration converts it
// before it writes: a value with nothing behind it is refused by the conversion. A check converts the value
// the same way and keeps nothing, so that it answers what the Set answers.
namespace qxVelmarQXFgenPlugin {

// Returns when attribute `id` is not converted at its Set or `value` converts; raises the conversion's
// refusal otherwise.
void checkSetConversion(std::uint32_t id, std::int32_t value);

}  // namespace qxVelmarQXFgenPlugin
