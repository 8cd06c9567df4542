/*
 * Refuses unusable numbers by throwing one catalogue error, ERR_INVALID_VALUE, whose entries name
 * the parameter and carry the refused value. The checks return silently when the value is
 * acceptable, so a caller simply runs them in sequence before using its arguments. Checks of a
 * single double share one thrower, while array, temperature and integer range checks build their
 * own entries because they add an index or limits. Nothing is stored between calls.
 */
#include "cal/CalValueChecks.h"

#include <cmath>
#include <limits>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxtime/AbsoluteTime.h"
#include "hardware/driverProxy/DriverValueConversions.h"

namespace qxVelmarQXFgenPlugin::calChecks {

void throwInvalidRequestedValue(const char* parameter, double requested) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageString("kUsageTypeParameterName", parameter)
            .addUsageExactDouble("kUsageTypeRequestedValue", requested);
    });
}

// Does no comparison itself: the caller has already decided that the value is out of range and
// supplies the limits to report.
void throwOutOfRange(const char* parameter, double minimum, double maximum, double requested) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageString("kUsageTypeParameterName", parameter)
            .addUsageExactDouble("kUsageTypeMinValue", minimum)
            .addUsageExactDouble("kUsageTypeMaxValue", maximum)
            .addUsageExactDouble("kUsageTypeRequestedValue", requested);
    });
}

void requireFinite(const char* parameter, double value) {
    if (!std::isfinite(value))
        throwInvalidRequestedValue(parameter, value);
}

namespace {

template <typename Value>
void requireFiniteElements(const char* parameter, const Value* values, std::size_t count) {
    // The throw leaves the loop at the first bad element, so {1.0, NaN, infinity} reports index 1
    // and never looks at index 2. A count of 0 passes without reading the pointer.
    for (std::size_t index = 0; index < count; ++index) {
        if (std::isfinite(values[index]))
            continue;
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageString("kUsageTypeParameterName", parameter)
                .addUsageUInt32("kUsageTypeIndex", static_cast<std::uint32_t>(index));
            // A float element widens to double without loss, so the reported number is the one the
            // caller passed.
            b.addUsageExactDouble("kUsageTypeRequestedValue", values[index]);
        });
    }
}

}  // namespace

void requireFiniteValues(const char* parameter, const float* values, std::size_t count) {
    requireFiniteElements(parameter, values, count);
}

void requireFiniteValues(const char* parameter, const double* values, std::size_t count) {
    requireFiniteElements(parameter, values, count);
}

void requirePositive(const char* parameter, double value) {
    // The finite test is needed beside the comparison: NaN <= 0.0 is false, so NaN would otherwise
    // pass. Zero of either sign is refused.
    if (!std::isfinite(value) || value <= 0.0)
        throwInvalidRequestedValue(parameter, value);
}

void requireCalendarSeconds(const char* parameter, std::int64_t secondsSince1904) {
    requireWithin(parameter, secondsSince1904, AbsoluteTime::kFirstCalendarSecond,
                  AbsoluteTime::kLastCalendarSecond);
}

void requireBoardTemperature(const char* parameter, double degrees) {
    // The driver conversion itself is the test and its result is dropped, so the values refused
    // here are the ones that the conversion cannot represent.
    if (driverValues::toTenths(degrees))
        return;
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageString("kUsageTypeParameterName", parameter)
            .addUsageString("kUsageTypeMinValue", driverValues::kLowestTenthsText)
            .addUsageString("kUsageTypeMaxValue", driverValues::kHighestTenthsText);
        b.addUsageExactDouble("kUsageTypeRequestedValue", degrees);
    });
}

void requireWithin(const char* parameter, std::int64_t value, std::int64_t lowest, std::int64_t highest) {
    // Both limits are accepted: with 0 to 5, 5 passes and 6 throws. The entries stay 64-bit
    // integers, since a double cannot hold every value beyond 2^53.
    if (value < lowest || value > highest)
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageString("kUsageTypeParameterName", parameter)
                .addUsageInt64("kUsageTypeMinValue", lowest)
                .addUsageInt64("kUsageTypeMaxValue", highest)
                .addUsageInt64("kUsageTypeRequestedValue", value);
        });
}

}  // namespace qxVelmarQXFgenPlugin::calChecks
