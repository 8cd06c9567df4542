#include "cal/CalValueChecks.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxtime/AbsoluteTime.h"
#include "hardware/driverProxy/DriverValueConversions.h"

namespace qxVelmarQXFgenPlugin::calChecks {
namespace {

// A value in as many digits as tell it apart from its neighbours: six would show a value just past a limit
// as the limit itself.
struct ExactText {
    explicit ExactText(double value) {
        if (std::isnan(value))
            std::strcpy(text, "NaN");
        else if (std::isinf(value))
            std::strcpy(text, value < 0 ? "-Infinity" : "Infinity");
        else
            *std::to_chars(text, text + sizeof text - 1, value).ptr = '\0';
    }
    char text[32];
};

qxerr::ElaborationBuilder& addExact(qxerr::ElaborationBuilder& b, const char* usage, double value) {
    return b.addUsageString(usage, ExactText(value).text);
}

}  // namespace

void throwInvalidRequestedValue(const char* parameter, double requested) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& b) {
        addExact(b.addUsageString("kUsageTypeParameterName", parameter), "kUsageTypeRequestedValue",
                 requested);
    });
}

void throwOutOfRange(const char* parameter, double minimum, double maximum, double requested) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageString("kUsageTypeParameterName", parameter);
        addExact(b, "kUsageTypeMinValue", minimum);
        addExact(b, "kUsageTypeMaxValue", maximum);
        addExact(b, "kUsageTypeRequestedValue", requested);
    });
}

void requireFinite(const char* parameter, double value) {
    if (!std::isfinite(value))
        throwInvalidRequestedValue(parameter, value);
}

namespace {

template <typename Value>
void requireFiniteElements(const char* parameter, const Value* values, std::size_t count) {
    for (std::size_t index = 0; index < count; ++index) {
        if (std::isfinite(values[index]))
            continue;
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageString("kUsageTypeParameterName", parameter)
                .addUsageUInt32("kUsageTypeIndex", static_cast<std::uint32_t>(index));
            addExact(b, "kUsageTypeRequestedValue", values[index]);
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
    if (!std::isfinite(value) || value <= 0.0)
        throwInvalidRequestedValue(parameter, value);
}

void requireCalendarSeconds(const char* parameter, std::int64_t secondsSince1904) {
    requireWithin(parameter, secondsSince1904, AbsoluteTime::kFirstCalendarSecond,
                  AbsoluteTime::kLastCalendarSecond);
}

void requireBoardTemperature(const char* parameter, double degrees) {
    if (driverValues::toTenths(degrees))
        return;
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageString("kUsageTypeParameterName", parameter)
            .addUsageString("kUsageTypeMinValue", driverValues::kLowestTenthsText)
            .addUsageString("kUsageTypeMaxValue", driverValues::kHighestTenthsText);
        addExact(b, "kUsageTypeRequestedValue", degrees);
    });
}

void requireWithin(const char* parameter, std::int64_t value, std::int64_t lowest, std::int64_t highest) {
    if (value < lowest || value > highest)
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageString("kUsageTypeParameterName", parameter)
                .addUsageInt64("kUsageTypeMinValue", lowest)
                .addUsageInt64("kUsageTypeMaxValue", highest)
                .addUsageInt64("kUsageTypeRequestedValue", value);
        });
}

}  // namespace qxVelmarQXFgenPlugin::calChecks
