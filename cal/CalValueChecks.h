#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "boardInterface/VelmarDriverRecords.h"

// Refusals of values given to the calibration exports, raised before anything reaches the board: the
// parameter error 0xBFFA0010 naming the parameter (kUsageTypeParameterName), then the refused value under
// kUsageTypeRequestedValue.
namespace qxVelmarQXFgenPlugin::calChecks {

// Without further entries.
[[noreturn]] void throwInvalidRequestedValue(const char* parameter, double requested);
// Between the name and the value: kUsageTypeMinValue and kUsageTypeMaxValue.
[[noreturn]] void throwOutOfRange(const char* parameter, double minimum, double maximum, double requested);

// The most elements of one array a calibration record can hold: a record goes whole into one of the
// board's nonvolatile areas.
template <typename Element>
inline constexpr std::uint32_t kMostRecordElements = kNonvolatileAreaBytes / sizeof(Element);
// The pairs of doubles of a table of (frequency, correction) pairs.
inline constexpr std::uint32_t kMostRecordPairs = kMostRecordElements<std::pair<double, double>>;

// A finite number.
void requireFinite(const char* parameter, double value);
// count finite numbers; the first that is not is named with its index.
void requireFiniteValues(const char* parameter, const float* values, std::size_t count);
void requireFiniteValues(const char* parameter, const double* values, std::size_t count);
// A length of at least `needed` elements.
void requireLengthAtLeast(const char* parameter, std::uint32_t length, std::uint32_t needed);
// A finite number above 0.
void requirePositive(const char* parameter, double value);
// A whole number from lowest to highest.
void requireWithin(const char* parameter, std::int64_t value, std::int64_t lowest, std::int64_t highest);

}  // namespace qxVelmarQXFgenPlugin::calChecks
