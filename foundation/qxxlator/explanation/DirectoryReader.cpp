/*
 * Lists a directory while staying one step ahead: opening already fetches the first entry, and
 * each move fetches the following one, so hasNext() tells whether a current entry exists. Reading
 * an entry copies its name and adds the file status without moving on.
 */
#include "foundation/qxxlator/explanation/DirectoryReader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qxxlator {

int DirectoryReader::open(const char* path) {
    if (!path || path[0] == '\0') {
        errno = EINVAL;
        return -1;
    }
    const std::size_t length = std::strlen(path);
    if (length > kMaxPathLength) {
        errno = ENAMETOOLONG;
        return -1;
    }
    // Reached only after the path checks, so a refused path leaves an already open directory as it
    // was.
    close();
    std::memcpy(path_, path, length + 1);
    stream_ = ::opendir(path_);
    if (!stream_) {
        close();
        errno = ENOENT;
        return -1;
    }
    readNext();
    return 0;
}

void DirectoryReader::readNext() {
    current_ = ::readdir(stream_);
    hasNext_ = current_ != nullptr;
}

int DirectoryReader::next() {
    // With two entries, the second call still answers 0 but leaves no current entry; the third
    // gives -1. Loops should therefore test hasNext().
    if (!hasNext_) {
        errno = ENOENT;
        return -1;
    }
    readNext();
    return 0;
}

int DirectoryReader::readEntry(DirectoryEntry& entry) const {
    if (!current_) {
        errno = ENOENT;
        return -1;
    }
    const char* name = current_->d_name;
    const std::size_t nameLength = std::strlen(name);
    const int pathLength = std::snprintf(entry.path, sizeof entry.path, "%s/%s", path_, name);
    // snprintf answers the untruncated length, so a path of 4096 characters is refused while 4095
    // still fits with its terminator.
    if (nameLength > kMaxNameLength || pathLength < 0 ||
        static_cast<std::size_t>(pathLength) > kMaxPathLength) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(entry.name, name, nameLength + 1);
    if (::stat(entry.path, &entry.fileStatus) != 0)
        return -1;
    const char* dot = std::strrchr(entry.name, '.');
    // "a.tar.gz" gives "gz". The pointer leads into this entry's own name, so it holds only as
    // long as the entry does.
    entry.extension = dot ? dot + 1 : entry.name + nameLength;
    entry.isDirectory = S_ISDIR(entry.fileStatus.st_mode);
    entry.isRegularFile = S_ISREG(entry.fileStatus.st_mode);
    return 0;
}

void DirectoryReader::close() {
    if (stream_)
        ::closedir(stream_);
    stream_ = nullptr;
    current_ = nullptr;
    hasNext_ = 0;
    path_[0] = '\0';
}

}  // namespace qxxlator
