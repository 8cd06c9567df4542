#include "config-plugin/qxafa/FileLock.h"

#include "foundation/qxerr/ThrowingStatus.h"

namespace qxafa {

FileLock::FileLock(FILE* file) {
    qxerr::ThrowingStatus status;
    qxVelmarQXFgenPlugin::nQXAPAL000::tFileLock::fromFile(lock_, file, status);
}

void FileLock::lock() {
    qxerr::ThrowingStatus status;
    lock_.lock(status);
}

}  // namespace qxafa
