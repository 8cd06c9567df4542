#pragma once

#include <cstdio>

#include "foundation/files/tFileLock.h"

namespace qxafa {

// The exclusive advisory lock of an open file, in the forms that raise their failure. The FILE owns the
// descriptor; destruction releases nothing. Use from one thread at a time.
class FileLock {
public:
    explicit FileLock(FILE* file);

    // Blocks until granted; raises -52008 with the errno record on failure.
    void lock();
    // Ignores failures.
    void unlock() { lock_.unlock(); }

private:
    qxVelmarQXFgenPlugin::nQXAPAL000::tFileLock lock_;
};

}  // namespace qxafa
