#include "qxVelmarCalData/CalibrationFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <utility>

#include "foundation/qxdynlib/DebugSection.h"
#include "foundation/qxerr/Exception.h"
#include "qxVelmarCalData/CalDataErrors.h"

namespace qxvelmarcaldata {
namespace {

[[noreturn]] void throwWritingFile(const std::string& path, int error) {
    qxerr::Exception failure;
    QXERR_RAISE(failure.status(), kErrorWritingFile, "kErrorWritingFile")
        .addUsageString("kUsageTypeFilePath", path);
    qxdynlib::DebugSection(failure.status()).addErrnoRecord(error);
    throw failure;
}

// 0, or the errno of the write that failed.
int writeAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(descriptor, content.data(), content.size());
        if (written < 0 && errno != EINTR)
            return errno;
        if (written > 0)
            content.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// 0, or the errno of the step that failed.
int closeKeepingFirstError(int descriptor, int error) {
    const int closed = ::close(descriptor);
    return error != 0 ? error : (closed != 0 ? errno : 0);
}

// A device or pipe cannot be replaced; it is written where it is.
int writeInPlace(const std::string& path, std::string_view content) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (descriptor == -1)
        return errno;
    return closeKeepingFirstError(descriptor, writeAll(descriptor, content));
}

// A new file beside the one it is to replace; removed again unless it took the target's place.
class ReplacementFile {
public:
    ReplacementFile() = default;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile() {
        if (descriptor_ != -1)
            ::close(descriptor_);
        if (!name_.empty())
            ::unlink(name_.c_str());
    }

    // A new file gets the permissions that creating the target would give it; a replacement keeps
    // those of the file it replaces.
    int create(const std::string& target, const struct stat* replaced) {
        static std::atomic<unsigned> serial{0};
        name_ = target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
        descriptor_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor_ == -1) {
            name_.clear();
            return errno;
        }
        if (replaced && ::fchmod(descriptor_, replaced->st_mode & 07777) != 0)
            return errno;
        return 0;
    }

    // The content reaches the disk before the file takes the target's name, so that a failure at any
    // step leaves the target as it was.
    int replace(const std::string& target, std::string_view content) {
        int error = writeAll(descriptor_, content);
        if (error == 0 && ::fsync(descriptor_) != 0)
            error = errno;
        error = closeKeepingFirstError(std::exchange(descriptor_, -1), error);
        if (error == 0 && ::rename(name_.c_str(), target.c_str()) != 0)
            error = errno;
        if (error == 0)
            name_.clear();
        return error;
    }

private:
    std::string name_;
    int descriptor_ = -1;
};

// A link is followed, so that the file it names is replaced and the link kept.
std::string resolvedPath(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

int replaceFile(const std::string& path, std::string_view content) {
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return writeInPlace(path, content);
    const std::string target = exists ? resolvedPath(path) : path;
    ReplacementFile file;
    const int error = file.create(target, exists ? &existing : nullptr);
    return error != 0 ? error : file.replace(target, content);
}

}  // namespace

void writeCalibrationFile(const std::string& path, std::string_view content) {
    if (const int error = replaceFile(path, content); error != 0)
        throwWritingFile(path, error);
}

}  // namespace qxvelmarcaldata
