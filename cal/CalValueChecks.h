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
// A finite number above 0.
void requirePositive(const char* parameter, double value);
// Whole seconds since 1904 of a time the calendar has (1400-01-01 to 9999-12-31 UTC): every calibration
// date is read back as a calendar date.
void requireCalendarSeconds(const char* parameter, std::int64_t secondsSince1904);
// A temperature in degrees the board takes, in tenths of a degree as a 32-bit number.
void requireBoardTemperature(const char* parameter, double degrees);
// A whole number from lowest to highest.
void requireWithin(const char* parameter, std::int64_t value, std::int64_t lowest, std::int64_t highest);

}  // namespace qxVelmarQXFgenPlugin::calChecks
