/*
 * Refuses a null path before trying to open it, and gives the stream to a handle that closes it on
 * destruction.
 */
#include "impexp/importexport/TextFile.h"

#include "foundation/files/RegularFileReading.h"
#include "foundation/qxerr/ParameterValidation.h"

namespace impexp::detail {

FileHandle openForReading(const char* path) {
    hedera::parameterValidation::throwIfNull(path, "fileName");
    return FileHandle(qxfiles::openRegularFileForReading(path));
}

}  // namespace impexp::detail
