/*
 * Opens first and checks the open descriptor, so the file checked is the file read even if the
 * path is renamed in between.
 */
#include "foundation/files/RegularFileReading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace qxfiles {

std::FILE* openRegularFileForReading(const char* path) {
    const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor == -1)
        return nullptr;
    struct stat status {};
    const int statError =
        ::fstat(descriptor, &status) != 0 ? errno : (S_ISREG(status.st_mode) ? 0 : kNotARegularFile);
    std::FILE* file = statError == 0 ? ::fdopen(descriptor, "rb") : nullptr;
    if (file == nullptr) {
        // Saved before the close, which may overwrite errno.
        const int error = statError != 0 ? statError : errno;
        ::close(descriptor);
        errno = error;
    }
    return file;
}

}  // namespace qxfiles
