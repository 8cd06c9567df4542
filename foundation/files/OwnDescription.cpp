#include "foundation/files/OwnDescription.h"

#include <fcntl.h>

#include <cstdio>

namespace qxfiles {

int reopenAsOwnDescription(int descriptor) {
    char path[40];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", descriptor);
    return ::open(path, O_RDONLY | O_CLOEXEC);
}

}  // namespace qxfiles
