#include "foundation/files/AtomicFileReplacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <memory>
#include <utility>

#include "foundation/files/PathParts.h"
#include "foundation/files/RegularFileReading.h"
#include "foundation/files/WriteAll.h"

namespace qxfiles {
namespace {

constexpr char kTemporaryInfix[] = ".tmp-";

// 0, or the errno of the step that failed.
int closeKeepingFirstError(int descriptor, int error) {
    const int closed = ::close(descriptor);
    return error != 0 ? error : (closed != 0 ? errno : 0);
}

// A pipe without a reader is refused at once rather than waited for; the writes then block as usual.
int writeInPlace(const std::string& path, std::string_view content) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC);
    if (descriptor == -1)
        return errno;
    const int flags = ::fcntl(descriptor, F_GETFL);
    const int error = flags == -1 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == -1
                          ? errno
                          : writeAll(descriptor, content);
    return closeKeepingFirstError(descriptor, error);
}

std::string temporaryName(const std::string& target) {
    static std::atomic<unsigned> serial{0};
    return target + kTemporaryInfix + std::to_string(::getpid()) + "-" + std::to_string(serial++);
}

// The process that made a temporary name "<prefix><pid>-<n>", or 0 for any other name.
pid_t creatorOfTemporary(std::string_view entry, std::string_view prefix) {
    if (!entry.starts_with(prefix))
        return 0;
    entry.remove_prefix(prefix.size());
    const char* const end = entry.data() + entry.size();
    pid_t creator = 0;
    const auto [afterPid, pidError] = std::from_chars(entry.data(), end, creator);
    if (pidError != std::errc() || afterPid == end || *afterPid != '-' || afterPid + 1 == end)
        return 0;
    unsigned serial = 0;
    const auto [afterSerial, serialError] = std::from_chars(afterPid + 1, end, serial);
    return serialError == std::errc() && afterSerial == end ? creator : 0;
}

bool processIsGone(pid_t process) {
    return ::kill(process, 0) != 0 && errno == ESRCH;
}

// A process killed between naming its file and renaming it left the name behind.
void removeStaleTemporaries(const std::string& target) {
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(folderOf(target).c_str()), ::closedir);
    if (!folder)
        return;
    const std::string prefix = baseNameOf(target) + kTemporaryInfix;
    while (const dirent* entry = ::readdir(folder.get())) {
        const pid_t creator = creatorOfTemporary(entry->d_name, prefix);
        if (creator > 0 && processIsGone(creator))
            ::unlinkat(::dirfd(folder.get()), entry->d_name, 0);
    }
}

// The rename is on the disk only once the folder is; a folder that cannot be synced keeps the new file
// all the same.
void syncFolder(const std::string& path) {
    const int descriptor = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor == -1)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// A file without a name (O_TMPFILE) gets one only just before it takes the target's; a kill before that
// leaves nothing behind.
bool unnamedFilesUnsupported(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// What a replacement takes over from the file it replaces.
enum class Keep { mode, modeAndOwner };

// A new file beside the one it is to replace; removed again unless it took the target's place.
class ReplacementFile {
public:
    explicit ReplacementFile(Keep keep) : keep_(keep) {}
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile() {
        if (descriptor_ != -1)
            ::close(descriptor_);
        if (!name_.empty())
            ::unlink(name_.c_str());
    }

    int createUnnamed(const std::string& target, const struct stat* replaced) {
        descriptor_ = ::open(folderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        return descriptor_ == -1 ? errno : keepMode(replaced);
    }

    int createNamed(const std::string& target, const struct stat* replaced) {
        name_ = temporaryName(target);
        descriptor_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor_ == -1) {
            name_.clear();
            return errno;
        }
        return keepMode(replaced);
    }

    // The content reaches the disk before the file has a name.
    int write(std::string_view content) {
        const int error = writeAll(descriptor_, content);
        return error == 0 && ::fsync(descriptor_) != 0 ? errno : error;
    }

    // Names an unnamed file beside the target; a named one keeps its name.
    int name(const std::string& target) {
        if (!name_.empty())
            return 0;
        const std::string self = "/proc/self/fd/" + std::to_string(descriptor_);
        std::string name = temporaryName(target);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0)
            return errno;
        name_ = std::move(name);
        return 0;
    }

    int takePlaceOf(const std::string& target) {
        int error = closeKeepingFirstError(std::exchange(descriptor_, -1), 0);
        if (error == 0 && ::rename(name_.c_str(), target.c_str()) != 0)
            error = errno;
        if (error == 0) {
            name_.clear();
            syncFolder(target);
        }
        return error;
    }

private:
    // A new file gets the permissions that creating the target would give it; a replacement keeps those
    // of the file it replaces, and its owner and group as far as this process may give them (only root
    // gives a file away; others may give it a group of theirs). The owner goes first: a change of owner
    // clears the set-id bits.
    int keepMode(const struct stat* replaced) {
        if (!replaced)
            return 0;
        if (keep_ == Keep::modeAndOwner && ::fchown(descriptor_, replaced->st_uid, replaced->st_gid) != 0)
            (void)::fchown(descriptor_, static_cast<uid_t>(-1), replaced->st_gid);
        return ::fchmod(descriptor_, replaced->st_mode & 07777) != 0 ? errno : 0;
    }

    Keep keep_;
    std::string name_;
    int descriptor_ = -1;
};

std::string resolvedPath(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

int replaceThroughNamedFile(const std::string& target, const struct stat* replaced, std::string_view content,
                            Keep keep) {
    ReplacementFile file(keep);
    int error = file.createNamed(target, replaced);
    if (error == 0)
        error = file.write(content);
    return error != 0 ? error : file.takePlaceOf(target);
}

int replaceAt(const std::string& target, const struct stat* replaced, std::string_view content, Keep keep) {
    removeStaleTemporaries(target);
    ReplacementFile unnamed(keep);
    int error = unnamed.createUnnamed(target, replaced);
    if (error != 0 && !unnamedFilesUnsupported(error))
        return error;
    if (error == 0) {
        error = unnamed.write(content);
        if (error != 0)
            return error;
        // Without /proc an unnamed file cannot be linked by an unprivileged process.
        if (unnamed.name(target) == 0)
            return unnamed.takePlaceOf(target);
    }
    return replaceThroughNamedFile(target, replaced, content, keep);
}

}  // namespace

int replaceFileAtomically(const std::string& path, std::string_view content) {
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return writeInPlace(path, content);
    return replaceAt(exists ? resolvedPath(path) : path, exists ? &existing : nullptr, content, Keep::mode);
}

int replaceSharedFileAtomically(const std::string& path, std::string_view content) {
    struct stat existing {};
    const bool exists = ::lstat(path.c_str(), &existing) == 0;
    if (exists && S_ISLNK(existing.st_mode))
        return ELOOP;
    if (exists && !S_ISREG(existing.st_mode))
        return kNotARegularFile;
    return replaceAt(path, exists ? &existing : nullptr, content, Keep::modeAndOwner);
}

}  // namespace qxfiles
