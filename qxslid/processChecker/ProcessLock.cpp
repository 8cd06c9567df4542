#include "qxslid/processChecker/ProcessLock.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "foundation/files/LockWait.h"
#include "foundation/files/OwnDescription.h"
#include "foundation/files/ReplacedFile.h"
#include "foundation/files/tFileLock.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "qxslid/SetupErrors.h"
#include "qxslid/utilities/SharedStateDirectory.h"

namespace qxslid {
namespace {

constexpr char kLockFolder[] = "lock";
constexpr char kLockPrefix[] = "qxVelmarQXFgenPluginProcess";
// A remover holds a file only while it removes its name.
constexpr auto kRemoverPoll = std::chrono::milliseconds(1);

// The file this process holds. Never destroyed, so that a call still running while the process exits finds
// it whole. A child made by fork holds none of it: its description is closed at the fork and the rest
// forgotten there (forgetHeldLockInChild).
struct HeldLock {
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    qxfiles::OwnDescription file;
    std::string path;
    // Another copy of the driver in this process claimed the file first. The descriptor then stays open
    // until the process ends: closing it would drop that copy's lock, which is this process's.
    bool claimedByAnotherCopy = false;
};

HeldLock& heldLock() {
    static HeldLock& held = *new HeldLock;
    return held;
}

// A mutex a parent's thread held at the fork is not held in the child; the path's bytes stay allocated.
void forgetHeldLockInChild() {
    HeldLock& held = heldLock();
    ::pthread_mutex_init(&held.mutex, nullptr);
    held.claimedByAnotherCopy = false;
    held.path.clear();
}

const bool forgottenInChildren = (qxfiles::forgetInForkedChild(forgetHeldLockInChild), true);

struct HeldLockGuard {
    explicit HeldLockGuard(HeldLock& held) : held_(held) { ::pthread_mutex_lock(&held_.mutex); }
    ~HeldLockGuard() { ::pthread_mutex_unlock(&held_.mutex); }
    HeldLockGuard(const HeldLockGuard&) = delete;
    HeldLockGuard& operator=(const HeldLockGuard&) = delete;

private:
    HeldLock& held_;
};

std::int32_t low32(std::uint64_t startTime) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(startTime));
}

bool isOwnName(const ProcessInfo& process) {
    const ProcessInfo self = currentProcessInfo();
    return process.processID == self.processID && low32(process.startTime) == low32(self.startTime);
}

// Byte 0 of the file is the process's (a record lock, which every copy of the driver in the process
// shares); byte 1 the copy's that uses the session table (a lock of its open file description, which
// another copy's description conflicts with even inside one process).
constexpr off_t kProcessByte = 0;
constexpr off_t kCopyByte = 1;

struct flock byteLock(short type, off_t byte) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    return lock;
}

bool takeRecordLock(int descriptor, short type) {
    struct flock lock = byteLock(type, kProcessByte);
    return ::fcntl(descriptor, F_SETLK, &lock) == 0;
}

bool lockedByAnotherProcess(int descriptor) {
    struct flock probe = byteLock(F_WRLCK, kProcessByte);
    return ::fcntl(descriptor, F_GETLK, &probe) != 0 || probe.l_type != F_UNLCK;
}

// False when another copy of the driver in this process holds the claim.
bool claimForThisCopy(int descriptor) {
    struct flock lock = byteLock(F_WRLCK, kCopyByte);
    return ::fcntl(descriptor, F_OFD_SETLK, &lock) == 0 || (errno != EAGAIN && errno != EACCES);
}

void refuseSecondCopy(const std::string& path, qxerr::Status& status) {
    QXERR_RAISE_ENTRY(status, qxerr::catalogue::ERR_FUNCTION_NOT_SUPPORTED)
        .addUsageString("kUsageTypeFilePath", path)
        .addUsageString("Shared State",
                        "another copy of the driver loaded into this process uses the session table; see "
                        "\"Shared state\" in the driver's README");
}

bool nameLeadsTo(int descriptor, const std::string& path) {
    bool leads = false;
    return qxfiles::nameLeadsToOpenFile(descriptor, path, leads) == 0 && leads;
}

int openProcessLock(const ProcessInfo& process, ObjectCreation creation, std::string& path,
                    qxerr::Status& status) {
    std::string name;
    reportingMemoryFull(status, [&] { name = processLockName(process); });
    if (status.isError())
        return -1;
    return openSharedStateObject(kLockFolder, name.c_str(), creation, qxsysq::SharedStateFileRequest{},
                                 status, nullptr, &path);
}

void forget(HeldLock& held) {
    held.file.close();
    held.claimedByAnotherCopy = false;
}

// A name of the process's own beside its lock file's, under which the file is made and locked: the
// thread's number keeps the threads (and the copies of the driver) of one process apart.
std::string temporaryName(const ProcessInfo& self) {
    return processLockName(self) + "." + std::to_string(::gettid());
}

// A name there already is this process's own: another copy of the driver in it made it (or someone who
// may write the folder planted it). It is locked as it is.
int lockExistingFile(const ProcessInfo& self) {
    qxerr::Status missing;
    std::string path;
    const int descriptor = openProcessLock(self, ObjectCreation::openExisting, path, missing);
    if (descriptor < 0 || takeRecordLock(descriptor, F_RDLCK))
        return descriptor;
    ::close(descriptor);
    return -1;
}

// The file is made under a temporary name, locked, and only then linked into place, so that its name never
// leads to a file unlocked: a reader that finds it unlocked finds a process gone.
int makeLockedFile(const ProcessInfo& self, const std::string& path, qxerr::Status& status) {
    std::string name;
    std::string made;
    reportingMemoryFull(status, [&] { name = temporaryName(self); });
    const int descriptor =
        status.isError() ? -1
                         : openSharedStateObject(kLockFolder, name.c_str(), ObjectCreation::createAnew,
                                                 qxsysq::SharedStateFileRequest{}, status, nullptr, &made);
    if (descriptor < 0)
        return -1;
    const bool linked = takeRecordLock(descriptor, F_RDLCK) && ::link(made.c_str(), path.c_str()) == 0;
    const int linkError = linked ? 0 : errno;
    ::unlink(made.c_str());
    if (linked)
        return descriptor;
    ::close(descriptor);
    if (linkError == EEXIST)
        return lockExistingFile(self);
    // A remover took the temporary name: the next round makes it again.
    if (linkError != ENOENT && linkError != EAGAIN && linkError != EACCES) {
        qxVelmarQXFgenPlugin::nQXAPAL000::raiseFileLockFault(status, linkError);
        qxerr::openTranslatorData(status).addUsageString("kUsageTypeFilePath", path);
    }
    return -1;
}

// A file whose name a remover took away before this process locked it is made again.
int takeOwnLock(const ProcessInfo& self, const std::string& path, qxerr::Status& status) {
    const qxfiles::LockDeadline deadline = qxfiles::lockDeadline();
    for (;;) {
        const int descriptor = makeLockedFile(self, path, status);
        if (descriptor >= 0 && nameLeadsTo(descriptor, path))
            return descriptor;
        if (descriptor >= 0)
            ::close(descriptor);
        if (status.isError())
            return -1;
        if (std::chrono::steady_clock::now() >= deadline) {
            QXERR_RAISE_ENTRY(status, qxerr::catalogue::qxapalerr_timeout)
                .addUsageString("kUsageTypeFilePath", path);
            return -1;
        }
        std::this_thread::sleep_for(kRemoverPoll);
    }
}

// Whether the name of a file of the lock folder is a process's (its lock file, or one it made under a
// temporary name), and which.
bool processInLockName(const std::string& name, ProcessInfo& process) {
    std::int32_t processID = 0;
    std::int32_t startTime = 0;
    int parsed = 0;
    const char* numbers = name.c_str() + sizeof kLockPrefix - 1;
    if (std::sscanf(numbers, "_%d_%d%n", &processID, &startTime, &parsed) != 2)
        return false;
    const char* rest = numbers + parsed;
    const bool temporary =
        rest[0] == '.' && rest[1] != '\0' && std::strspn(rest + 1, "0123456789") == std::strlen(rest + 1);
    if (rest[0] != '\0' && !temporary)
        return false;
    process = {processID, static_cast<std::uint32_t>(startTime)};
    return true;
}

void removeIfGone(const std::string& name) {
    qxerr::Status status;
    std::string path;
    const int descriptor = openSharedStateObject(kLockFolder, name.c_str(), ObjectCreation::openExisting,
                                                 qxsysq::SharedStateFileRequest{}, status, nullptr, &path);
    if (status.isError())
        return;
    if (takeRecordLock(descriptor, F_WRLCK) && nameLeadsTo(descriptor, path))
        ::unlink(path.c_str());
    ::close(descriptor);
}

}  // namespace

std::string processLockName(const ProcessInfo& process) {
    char numbers[2 * 12 + 1];
    std::snprintf(numbers, sizeof numbers, "_%d_%d", static_cast<std::int32_t>(process.processID),
                  low32(process.startTime));
    return std::string(kLockPrefix) + numbers;
}

ProcessLockState processLockState(const ProcessInfo& process) {
    if (isOwnName(process))
        return ProcessLockState::held;
    qxerr::Status status;
    std::string path;
    const int descriptor = openProcessLock(process, ObjectCreation::openExisting, path, status);
    if (descriptor < 0) {
        struct stat named {};
        const bool missing = !path.empty() && ::lstat(path.c_str(), &named) != 0 && errno == ENOENT;
        return missing ? ProcessLockState::missing : ProcessLockState::held;
    }
    const bool locked = lockedByAnotherProcess(descriptor);
    ::close(descriptor);
    return locked ? ProcessLockState::held : ProcessLockState::free;
}

void holdProcessLock(const ProcessInfo& self, qxerr::Status& status) {
    if (status.isError())
        return;
    HeldLock& held = heldLock();
    const HeldLockGuard guard(held);
    // The claim goes with the copy that held it: once that copy is gone, this one takes it.
    if (held.claimedByAnotherCopy && !claimForThisCopy(held.file.get())) {
        refuseSecondCopy(held.path, status);
        return;
    }
    held.claimedByAnotherCopy = false;
    const bool holding = held.file.get() >= 0 && nameLeadsTo(held.file.get(), held.path);
    std::string path;
    reportingMemoryFull(status, [&] {
        qxhtl::BasicString folder;
        sharedStateSubdirectory(kLockFolder, folder, status);
        path = std::string(folder.c_str()) + "/" + processLockName(self);
    });
    if (status.isError() || (holding && path == held.path))
        return;
    forget(held);
    // Kept from the open on, so that no child made by fork meanwhile has the description of the claim below.
    const int descriptor = held.file.open([&] { return takeOwnLock(self, path, status); });
    if (descriptor < 0)
        return;
    held.path.swap(path);
    held.claimedByAnotherCopy = !claimForThisCopy(descriptor);
    if (held.claimedByAnotherCopy)
        refuseSecondCopy(held.path, status);
}

void removeOwnProcessLock() {
    HeldLock& held = heldLock();
    const HeldLockGuard guard(held);
    if (held.file.get() < 0 || held.claimedByAnotherCopy)
        return;
    if (nameLeadsTo(held.file.get(), held.path))
        ::unlink(held.path.c_str());
    forget(held);
}

void removeProcessLocksOfGoneProcesses() {
    qxerr::Status status;
    reportingMemoryFull(status, [&] {
        for (const std::string& name : sharedStateFilesNamed(kLockFolder, kLockPrefix, status)) {
            ProcessInfo process;
            if (processInLockName(name, process) && !isOwnName(process))
                removeIfGone(name);
        }
    });
}

}  // namespace qxslid
