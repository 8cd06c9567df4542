#include "impexp/importexport/TextFile.h"

#include "foundation/qxerr/ParameterValidation.h"

namespace impexp::detail {

FileHandle openFile(const char* path, const char* mode) {
    hedera::parameterValidation::throwIfNull(path, "fileName");
    return FileHandle(std::fopen(path, mode));
}

}  // namespace impexp::detail
