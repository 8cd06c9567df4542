#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

// Turning a computed double into an integer without undefined behaviour: every conversion of a computed
// double into a hardware word or count goes through these. The fraction is cut toward zero; NaN gives 0;
// a value beyond the target type gives the type's nearest limit.
namespace qxVelmarQXFgenPlugin {

template <std::integral T>
requires(!std::same_as<T, bool>) constexpr T truncateToInteger(double value) {
    if (std::isnan(value))
        return 0;
    // Both bounds are powers of two (or 0), so they are exact as doubles.
    constexpr double lowest = static_cast<double>(std::numeric_limits<T>::min());
    constexpr double aboveHighest = 2.0 * static_cast<double>(std::numeric_limits<T>::max() / 2 + 1);
    if (value <= lowest)
        return std::numeric_limits<T>::min();
    if (value >= aboveHighest)
        return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

// dividend / divisor, converted as above; a divisor of 0 gives 0.
template <std::integral T>
requires(!std::same_as<T, bool>) constexpr T truncateQuotientToInteger(double dividend, double divisor) {
    if (divisor == 0.0)
        return 0;
    return truncateToInteger<T>(dividend / divisor);
}

// The 64-bit word of a value that may be signed or unsigned: from 2^63 up converted as unsigned, below 0
// as the two's complement of the signed value; beyond both ranges saturated, NaN 0.
std::uint64_t truncateToWord64(double value);

// The low `bits` bits (1 to 64) of truncateToWord64(value).
std::uint64_t truncateToMaskedWord(double value, unsigned bits);

}  // namespace qxVelmarQXFgenPlugin
