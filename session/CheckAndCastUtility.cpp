/*
 * Builds the record that describes a waveform file, refusing a byte order other than 0 or 1 before
 * anything is stored.
 */
#include "session/CheckAndCastUtility.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "session/SessionErrors.h"

namespace qxVelmarQXFgenPlugin {

WaveformCreationRecord makeFileCreationRecord(const char* channels, const char* fileName,
                                              std::int32_t byteOrder, std::uint32_t fileType) {
    if (byteOrder != 0 && byteOrder != 1) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_ivierrors, [](qxerr::ElaborationBuilder& b) {
            b.addUsageUInt64Array("kUsageTypeSupportedValues", {1, 0})
                .addEmpty()
                .addEmpty()
                .addElaboration("QXFGEN_elaboration_InvalidByteOrderVal");
        });
    }
    // A std::string must not be built from a null pointer, so a null name becomes an empty text.
    return {channels ? channels : "", fileName ? fileName : "", byteOrder, fileType};
}

}  // namespace qxVelmarQXFgenPlugin
