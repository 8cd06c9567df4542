/*
 * Replaces a document file in one step and turns a failure into an exception that carries the path
 * and the system's error number. The path is checked once, on construction, and reused by each
 * write.
 */
#include "impexp/importexport/TextFileWriter.h"

#include "foundation/files/AtomicFileReplacement.h"
#include "foundation/qxdynlib/DebugSection.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/ParameterValidation.h"

namespace impexp {
namespace {

[[noreturn]] void throwWriteError(const std::string& path, int error) {
    qxerr::Exception failure;
    QXERR_RAISE_ENTRY(failure.status(), qxerr::catalogue::ERR_WRITING_FILE)
        .addUsageString("kUsageTypeFilePath", path);
    qxdynlib::DebugSection(failure.status()).addErrnoRecord(error);
    throw failure;
}

// Runs inside the initializer because path_ is built straight from the pointer, and a std::string
// must not be built from null.
const char* checkedPath(const char* path) {
    hedera::parameterValidation::throwIfNull(path, "fileName");
    return path;
}

}  // namespace

TextFileWriter::TextFileWriter(const char* path) : path_(checkedPath(path)) {}

void TextFileWriter::write(const char* bytes, std::size_t count) {
    // A nonzero result is the error number itself, so it is passed on rather than read from errno.
    if (const int error = qxfiles::replaceFileAtomically(path_, std::string_view(bytes, count)); error != 0)
        throwWriteError(path_, error);
}

}  // namespace impexp
