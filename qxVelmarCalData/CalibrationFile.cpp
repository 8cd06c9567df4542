/*
 * Writes calibration files through the atomic replacement and turns its error number into an
 * exception.
 */
#include "qxVelmarCalData/CalibrationFile.h"

#include <string>

#include "foundation/files/AtomicFileReplacement.h"
#include "foundation/qxdynlib/DebugSection.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "qxVelmarCalData/CalDataErrors.h"

namespace qxvelmarcaldata {
namespace {

// The error number comes in as an argument, so nothing done while building the exception can alter
// it. Path and errno record go into the same status before the throw.
[[noreturn]] void throwWritingFile(const std::string& path, int error) {
    qxerr::Exception failure;
    QXERR_RAISE_ENTRY(failure.status(), qxerr::catalogue::ERR_WRITING_FILE_calibration)
        .addUsageString("kUsageTypeFilePath", path);
    qxdynlib::DebugSection(failure.status()).addErrnoRecord(error);
    throw failure;
}

}  // namespace

void writeCalibrationFile(const std::string& path, std::string_view content) {
    // Zero means success; any other result is raised.
    if (const int error = qxfiles::replaceFileAtomically(path, content); error != 0)
        throwWritingFile(path, error);
}

}  // namespace qxvelmarcaldata
