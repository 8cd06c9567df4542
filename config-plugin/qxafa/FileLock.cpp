/*
 * Takes a lock on a file beside the protected one and makes sure that the locked file is still the
 * one its name leads to. lockUntil drives the work: it opens the file if needed, waits for the
 * lock, checks the name, and on a mismatch drops both and starts over until the deadline.
 * descriptor_ and lock_ belong together and are changed only by open and close.
 */
#include "config-plugin/qxafa/FileLock.h"

#include <unistd.h>

#include <chrono>

#include "foundation/files/PathParts.h"
#include "foundation/files/ReplacedFile.h"
#include "foundation/qxdynlib/DebugSection.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxsysq/SharedStateFile.h"

namespace qxafa {
namespace {

constexpr char kLockFileSuffix[] = ".lock";

// Only a timeout gets this text; other failures keep the details they came with.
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

FileLock::FileLock(const std::string& filePath) : path_(filePath + kLockFileSuffix) {
    open();
}

FileLock::~FileLock() {
    close();
}

void FileLock::open() {
    qxerr::Status status;
    const int descriptor = qxsysq::openSharedStateFile(
        qxfiles::folderOf(path_).c_str(), qxfiles::baseNameOf(path_).c_str(), {}, nullptr, status);
    if (status.isError())
        qxerr::throwStatus(status);
    // Set only after a successful open, so a failure leaves the descriptor at -1 and the next
    // lockUntil tries to open again.
    descriptor_ = descriptor;
    lock_ = qxVelmarQXFgenPlugin::nQXAPAL000::tFileLock(descriptor_);
}

void FileLock::close() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
    // Reset along with the descriptor, since the system may give the old number to another file.
    lock_ = {};
}

bool FileLock::nameLeadsToLockedFile() const {
    bool leads = false;
    if (const int error = qxfiles::nameLeadsToOpenFile(descriptor_, path_, leads); error != 0)
        throwOsFault(QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_osFault), path_, error);
    return leads;
}

void FileLock::lockUntil(qxfiles::LockDeadline deadline) {
    qxerr::Status status;
    while (!status.isError()) {
        if (descriptor_ < 0)
            open();
        lock_.lockUntil(deadline, status);
        if (status.isError())
            break;
        bool current = false;
        try {
            // The file can be replaced between opening and locking. A lock on a file that has lost
            // its name would not exclude a process that opens the new one.
            current = nameLeadsToLockedFile();
        } catch (...) {
            // Releases the lock before the exception leaves, so that a failed call holds nothing.
            lock_.unlock();
            throw;
        }
        if (current)
            return;
        // Another process holds, or will take, the file that now bears the name.
        lock_.unlock();
        close();
        // Each attempt on a fresh file may get its lock at once, so without this check a file
        // replaced again and again could keep the loop running past the deadline. The error set
        // here ends the loop.
        if (std::chrono::steady_clock::now() >= deadline)
            QXERR_RAISE_ENTRY(status, qxerr::catalogue::qxapalerr_timeout);
    }
    explainHeldElsewhere(status, path_);
    qxerr::throwStatus(status);
}

}  // namespace qxafa
