#pragma once

#include <cstddef>
#include <cstdint>

// The parameter error (0xBFFA0010) of the calibration store: a selector out of range or a channel that
// was not reserved. The recorded error constant is the code as the IVI headers spell it.
namespace qxvelmarcaldata {

// Refuses a selector outside lowest..highest, naming the parameter, the valid range and the value as the
// caller gave it.
void requireSelector(const char* parameter, std::int32_t value, std::int32_t lowest, std::int32_t highest);
// With the header entry `message` and the usage kUsageTypeValue = value.
[[noreturn]] void throwInvalidSelector(const char* message, std::uint32_t value);
// Refuses a channel at or above the size of the per-channel vector that the caller writes.
void requireReservedChannel(std::uint32_t channel, std::size_t reservedCount);

}  // namespace qxvelmarcaldata
