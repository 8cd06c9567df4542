#include "impexp/importexport/TextFile.h"

#include "foundation/qxdynlib/RegularFileReading.h"
#include "foundation/qxerr/ParameterValidation.h"

namespace impexp::detail {

FileHandle openForReading(const char* path) {
    hedera::parameterValidation::throwIfNull(path, "fileName");
    return FileHandle(qxdynlib::openRegularFileForReading(path));
}

}  // namespace impexp::detail
