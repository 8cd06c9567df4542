/*
 * Compares device and inode together, as an inode number is unique only within one file system; a
 * link at the name is compared as itself.
 */
#include "foundation/files/ReplacedFile.h"

#include <sys/stat.h>

#include <cerrno>

namespace qxfiles {

int nameLeadsToOpenFile(int descriptor, const std::string& path, bool& leads) {
    leads = false;
    struct stat opened {};
    struct stat named {};
    if (::fstat(descriptor, &opened) != 0)
        return errno;
    if (::lstat(path.c_str(), &named) != 0)
        return errno == ENOENT ? 0 : errno;
    leads = named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
    return 0;
}

}  // namespace qxfiles
