/*
 * Makes directories and opens files that several processes share, and reports each failure with
 * its path and errno through the status. openSharedStateFile() opens the directory first and then
 * reaches the file relative to that descriptor, so opening, creating and choosing the mode all
 * concern the same directory even if its path is renamed meanwhile. What was opened is checked on
 * the descriptor rather than by name. makeSharedStateDirectory() opens the parent before making
 * anything, because the new directory takes its mode from it.
 */
#include "foundation/qxsysq/SharedStateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "foundation/files/PathParts.h"
#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxdynlib/DebugSection.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace qxsysq {
namespace {

using namespace qxVelmarQXFgenPlugin::nQXAPAL000::errorConstants;

// Covers the permission, setuid, setgid and sticky bits, without the file type that st_mode also
// carries.
constexpr mode_t kPermissionBits = 07777;

// `refused` picks the name-collision error for something of the wrong kind under the name;
// otherwise the error is resource-not-found. A null `usage` adds no elaboration.
void raiseFileFailure(qxerr::Status& status, bool refused, const char* usage, const char* reason,
                      const std::string& path, int error) {
    qxerr::ElaborationBuilder builder =
        refused ? QXERR_RAISE_ENTRY(status, qxerr::catalogue::qxapalerr_objectNameCollision)
                : QXERR_RAISE_ENTRY(status, qxerr::catalogue::qxapalerr_resourceNotFound);
    if (usage)
        builder.addElaboration(usage);
    builder.addComment(reason)
        .addUsageString("kUsageTypeFilePath", path)
        .addUsageInt32("kSidlUsageTypeErrno", error);
    qxdynlib::DebugSection(status).addErrnoRecord(error);
}

// Owns a descriptor and closes it at the end of the scope; a negative value means there is nothing
// to close.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }
    // Hands ownership to the caller: with -1 left behind, the destructor closes nothing.
    int release() {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return descriptor;
    }

private:
    int descriptor_;
};

// lstat describes the link itself, where stat would follow it to its target.
bool isLink(const char* path) {
    struct stat information {};
    return ::lstat(path, &information) == 0 && S_ISLNK(information.st_mode);
}

// The directory's descriptor, -1 with the errno in `error`. A link at the last component is refused
// (O_DIRECTORY | O_NOFOLLOW answers ENOTDIR for it); a link further up is followed, since the directories
// above the shared ones belong to the installation.
int openDirectory(const char* path, int& error) {
    const int descriptor = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    error = descriptor < 0 ? errno : 0;
    return descriptor;
}

// ENOTDIR comes both for a link and for an ordinary file in the directory's place, so isLink()
// tells them apart: the link counts as a refusal, the file as a directory that cannot be opened.
void raiseDirectoryFailure(qxerr::Status& status, const char* path, const char* usage,
                           const std::string& named, int error) {
    const bool refused = error == ELOOP || (error == ENOTDIR && isLink(path));
    raiseFileFailure(status, refused, usage,
                     refused ? "a link where a shared directory belongs" : "cannot open the directory", named,
                     error);
}

// The directory's descriptor, or -1 with the failure raised and its errno answered in `error`.
int openDirectoryOrRaise(const char* path, qxerr::Status& status, int& error) {
    const int descriptor = openDirectory(path, error);
    if (descriptor < 0)
        raiseDirectoryFailure(status, path, nullptr, path, error);
    return descriptor;
}

// Others never get access. A parent of 02775 gives 0700 | (02775 & 03070) = 02770; when the parent
// cannot be examined, the directory is its owner's alone.
mode_t directoryModeBelow(int parent) {
    struct stat information {};
    if (::fstat(parent, &information) != 0)
        return 0700;
    return 0700 | (information.st_mode & (S_IRWXG | S_ISGID | S_ISVTX));
}

// Write permission on the directory decides who may read and write the file: 0755 gives 0600,
// 02770 gives 0660 and 0777 gives 0666.
mode_t fileModeIn(int directory) {
    struct stat information {};
    mode_t mode = 0600;
    if (::fstat(directory, &information) != 0)
        return mode;
    if (information.st_mode & S_IWGRP)
        mode |= 0060;
    if (information.st_mode & S_IWOTH)
        mode |= 0006;
    return mode;
}

// 0 for a file of the type with one name, otherwise the errno that says why it is refused.
int whyNotOwnFile(int descriptor, mode_t type) {
    // The file type is compared before the link count, so a wrong type answers EINVAL however many
    // names it has. A count of zero, for a file unlinked since it was opened, is refused with
    // EMLINK too.
    struct stat information {};
    if (::fstat(descriptor, &information) != 0)
        return errno;
    if ((information.st_mode & S_IFMT) != type)
        return EINVAL;
    return information.st_nlink == 1 ? 0 : EMLINK;
}

// A FIFO cannot be made and opened in one call: the one opened counts as made only while it is still
// this user's.
int createExclusively(int folder, const char* name, bool fifo, int flags, bool* made) {
    // O_EXCL makes the call fail with EEXIST when the name is taken, so success proves that this
    // call created the file.
    if (!fifo) {
        const int descriptor = ::openat(folder, name, flags | O_CREAT | O_EXCL, 0600);
        *made = descriptor >= 0;
        return descriptor;
    }
    if (::mkfifoat(folder, name, 0600) != 0)
        return -1;
    const int descriptor = ::openat(folder, name, flags);
    struct stat information {};
    *made = descriptor >= 0 && ::fstat(descriptor, &information) == 0 && information.st_uid == ::geteuid();
    return descriptor;
}

}  // namespace

int makeSharedStateDirectory(const char* path, qxerr::Status& status) {
    if (status.isError())
        return 0;
    int error = 0;
    const std::string parentPath = qxfiles::folderOf(path);
    const Descriptor parent(openDirectoryOrRaise(parentPath.c_str(), status, error));
    if (error != 0)
        return error;
    // The directory starts with owner access only and gets its wider bits from fchmod, which the
    // umask does not reduce as it does the mode given to mkdir.
    if (::mkdir(path, 0700) == 0) {
        const Descriptor made(openDirectoryOrRaise(path, status, error));
        if (error == 0)
            (void)::fchmod(made.get(), directoryModeBelow(parent.get()) & kPermissionBits);
        return error;
    }
    // errno is saved at once, since later calls may change it. EEXIST is not yet a failure: the
    // existing directory is opened below to see whether it is acceptable.
    error = errno;
    if (error != EEXIST) {
        raiseFileFailure(status, false, nullptr, "cannot make directory", path, error);
        return error;
    }
    // Opened only for the verdict and closed on return; the mode of an existing directory stays as
    // it is.
    const Descriptor checked(openDirectoryOrRaise(path, status, error));
    return error;
}

int openSharedStateFile(const char* directory, const char* name, const SharedStateFileRequest& request,
                        bool* created, qxerr::Status& status) {
    if (created)
        *created = false;
    if (status.isError())
        return -1;
    const std::string path = std::string(directory) + "/" + name;
    int folderError = 0;
    const Descriptor folder(openDirectory(directory, folderError));
    if (folderError != 0) {
        // If making the directory failed with EACCES and opening it now gives ENOENT, EACCES is
        // reported, as it is the cause.
        const bool missingBecauseRefused = folderError == ENOENT && request.directoryRefusal != 0;
        raiseDirectoryFailure(status, directory, request.usage, path,
                              missingBecauseRefused ? request.directoryRefusal : folderError);
        return -1;
    }
    // O_NONBLOCK keeps the open from waiting on a FIFO or device found under the name, and
    // O_NOCTTY keeps a terminal from becoming the controlling one. The non-blocking flag is
    // cleared once the file has been accepted.
    constexpr int kFlags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    bool made = false;
    // The first attempt never creates, so an existing file is told apart from one made here; only
    // ENOENT leads on to creation.
    int descriptor = ::openat(folder.get(), name, kFlags);
    if (descriptor < 0 && errno == ENOENT && request.createIfMissing) {
        descriptor = createExclusively(folder.get(), name, request.fifo, kFlags, &made);
        // Another process created it in between: open what it made.
        if (descriptor < 0 && errno == EEXIST)
            descriptor = ::openat(folder.get(), name, kFlags);
    }
    Descriptor file(descriptor);
    if (descriptor < 0) {
        const int error = errno;
        const bool refused = error == ELOOP;
        raiseFileFailure(status, refused, request.usage,
                         refused ? "a link where a shared file belongs" : "Failed to open file", path, error);
        return -1;
    }
    if (const int error = whyNotOwnFile(descriptor, request.fifo ? S_IFIFO : S_IFREG); error != 0) {
        raiseFileFailure(status, true, request.usage, "not a regular file of its own", path, error);
        return -1;
    }
    (void)::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    // Only a file made here gets a mode, since an existing one may have been set up by another
    // process. fchmod applies the bits regardless of the umask.
    if (made)
        (void)::fchmod(descriptor, request.mode.value_or(fileModeIn(folder.get())));
    if (created)
        *created = made;
    return file.release();
}

}  // namespace qxsysq
