/*
 * Turns bad selectors and unreserved channels into ERR_INVALID_VALUE exceptions that carry the
 * offending value. Callers run these checks before they index a table or vector, so a normal
 * return means that the index is within bounds.
 */
#include "qxVelmarCalData/InvalidSelector.h"

#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxvelmarcaldata {

void requireSelector(const char* parameter, std::int32_t value, std::int32_t lowest, std::int32_t highest) {
    // Both ends are valid: for 1 to 3, the values 1 and 3 pass while 0 and 4 throw.
    if (value >= lowest && value <= highest)
        return;
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& builder) {
        builder.addUsageString("kUsageTypeParameterName", parameter)
            .addUsageInt32("kUsageTypeMinValue", lowest)
            .addUsageInt32("kUsageTypeMaxValue", highest)
            .addUsageInt32("kUsageTypeRequestedValue", value);
    });
}

void throwInvalidSelector(const char* message, std::uint32_t value) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& builder) {
        builder.addHeader(message).addUsageUInt32("kUsageTypeValue", value);
    });
}

void requireReservedChannel(std::uint32_t channel, std::size_t reservedCount) {
    // A count of 0 refuses every channel.
    if (channel >= reservedCount)
        throwInvalidSelector("The specified channel has not been reserved", channel);
}

}  // namespace qxvelmarcaldata
