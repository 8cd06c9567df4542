#include "qxVelmarCalData/InvalidSelector.h"

#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxvelmarcaldata {

void requireSelector(const char* parameter, std::uint32_t value, std::uint32_t lowest,
                     std::uint32_t highest) {
    if (value >= lowest && value <= highest)
        return;
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& builder) {
        builder.addUsageString("kUsageTypeParameterName", parameter)
            .addUsageUInt32("kUsageTypeMinValue", lowest)
            .addUsageUInt32("kUsageTypeMaxValue", highest)
            .addUsageUInt32("kUsageTypeRequestedValue", value);
    });
}

void throwInvalidSelector(const char* message, std::uint32_t value) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& builder) {
        builder.addHeader(message).addUsageUInt32("kUsageTypeValue", value);
    });
}

void requireReservedChannel(std::uint32_t channel, std::size_t reservedCount) {
    if (channel >= reservedCount)
        throwInvalidSelector("The specified channel has not been reserved", channel);
}

}  // namespace qxvelmarcaldata
