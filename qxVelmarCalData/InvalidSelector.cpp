#include "qxVelmarCalData/InvalidSelector.h"

#include "foundation/qxerr/Exception.h"

namespace qxvelmarcaldata {

// clang-format off
void throwInvalidSelector() {
    QXERR_THROW((((-2147483647L-1) + 0x3FFA0000L) + 0x10), "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)");
}

void throwInvalidSelector(const char* message, std::uint32_t value) {
    QXERR_THROW((((-2147483647L-1) + 0x3FFA0000L) + 0x10), "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)",
                [&](qxerr::ElaborationBuilder& builder) {
                    builder.addHeader(message).addUsageUInt32("kUsageTypeValue", value);
                });
}
// clang-format on

void requireReservedChannel(std::uint32_t channel, std::size_t reservedCount) {
    if (channel >= reservedCount)
        throwInvalidSelector("The specified channel has not been reserved", channel);
}

}  // namespace qxvelmarcaldata
