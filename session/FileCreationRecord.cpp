/*
 * Builds a waveform's creation record from a file's description, refusing a bad byte order first.
 */
#include "session/FileCreationRecord.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "qxFgenImportExport/SampleFileByteOrder.h"

namespace qxVelmarQXFgenPlugin {

WaveformCreationRecord makeFileCreationRecord(const char* channels, const char* fileName,
                                              std::int32_t byteOrder, std::uint32_t fileType) {
    // Passes the error entry along with this call site, so the check raises it on this function's
    // behalf.
    qxFgenImportExport::checkSampleFileByteOrder(
        byteOrder, QXERR_ENTRY_SITE(qxerr::catalogue::ERR_INVALID_VALUE_ivierrors));
    return {channels ? channels : "", fileName ? fileName : "", byteOrder, fileType};
}

}  // namespace qxVelmarQXFgenPlugin
