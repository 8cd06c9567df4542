/*
 * Guards table lookups by attenuation code, attaching the refused code to the error it raises.
 */
#include "qxVelmarCalData/selfCal/AttenuationCode.h"

namespace qxvelmarcaldata {

void requireCodeInTable(std::size_t tableSize, std::uint64_t code, CalConstants source) {
    // An empty table fails the size test even for code 0; in a full table 319 passes and 320
    // fails.
    if (tableSize != kAttenuationCodeCount || code >= kAttenuationCodeCount) {
        throwInvalidCalConstants(source, [&](qxerr::ElaborationBuilder& builder) {
            builder.addComment("derived calibration table incomplete or attenuation code out of range")
                .addUsageUInt64("kUsageTypeValue", code);
        });
    }
}

}  // namespace qxvelmarcaldata
