#include "config-plugin/qxafa/FileLock.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "foundation/qxdynlib/DebugSection.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxsysq/SharedStateFile.h"

namespace qxafa {
namespace {

constexpr char kLockFileSuffix[] = ".lock";

std::atomic<std::chrono::milliseconds::rep> lockWait{FileLock::kLockWait.count()};

void explainHeldElsewhere(qxerr::Status& status, const std::string& path) {
    if (status.code == qxerr::catalogue::qxapalerr_timeout.code)
        qxerr::openTranslatorData(status)
            .addComment("The file is held by another process or thread")
            .addUsageString("kUsageTypeFilePath", path);
}

[[noreturn]] void throwOsFault(const qxerr::ErrorSite& site, const std::string& path, int error) {
    qxerr::Exception exception;
    qxerr::raiseWithContext(exception.status(), qxerr::catalogue::qxapalerr_osFault.code, site)
        .addComment("Failed to check the lock file")
        .addUsageString("kUsageTypeFilePath", path);
    qxdynlib::DebugSection(exception.status()).addErrnoRecord(error);
    throw exception;
}

}  // namespace

FileLock::Deadline FileLock::lockDeadline() {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(lockWait.load());
}

FileLock::FileLock(const std::string& filePath) {
    const std::size_t slash = filePath.find_last_of('/');
    directory_ = slash == std::string::npos ? "." : filePath.substr(0, slash);
    name_ = (slash == std::string::npos ? filePath : filePath.substr(slash + 1)) + kLockFileSuffix;
    path_ = directory_ + "/" + name_;
    open();
}

FileLock::~FileLock() {
    close();
}

void FileLock::open() {
    qxerr::Status status;
    const int descriptor =
        qxsysq::openSharedStateFile(directory_.c_str(), name_.c_str(), {}, nullptr, status);
    if (status.isError())
        qxerr::throwStatus(status);
    descriptor_ = descriptor;
    lock_ = qxVelmarQXFgenPlugin::nQXAPAL000::tFileLock(descriptor_);
}

void FileLock::close() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
    lock_ = {};
}

bool FileLock::nameLeadsToLockedFile() const {
    struct stat locked {};
    struct stat named {};
    if (::fstat(descriptor_, &locked) != 0)
        throwOsFault(QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_osFault), path_, errno);
    if (::lstat(path_.c_str(), &named) != 0) {
        if (errno != ENOENT)
            throwOsFault(QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_osFault), path_, errno);
        return false;
    }
    return named.st_dev == locked.st_dev && named.st_ino == locked.st_ino;
}

void FileLock::lockUntil(Deadline deadline) {
    qxerr::Status status;
    while (!status.isError()) {
        if (descriptor_ < 0)
            open();
        lock_.lockUntil(deadline, status);
        if (status.isError())
            break;
        bool current = false;
        try {
            current = nameLeadsToLockedFile();
        } catch (...) {
            lock_.unlock();
            throw;
        }
        if (current)
            return;
        // Another process holds, or will take, the file that now bears the name.
        lock_.unlock();
        close();
        if (std::chrono::steady_clock::now() >= deadline)
            QXERR_RAISE_ENTRY(status, qxerr::catalogue::qxapalerr_timeout);
    }
    explainHeldElsewhere(status, path_);
    qxerr::throwStatus(status);
}

namespace testing {

void setLockWait(std::chrono::milliseconds wait) {
    lockWait.store(wait.count());
}

}  // namespace testing

}  // namespace qxafa
