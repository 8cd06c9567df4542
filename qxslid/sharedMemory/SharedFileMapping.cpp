/*
 * Maps a file from the "shm" shared-state directory into this process and keeps its descriptor
 * open for as long as the mapping lives, because the flock on that descriptor tells other
 * processes that the file is in use. mapSharedFile works in a fixed order: open or create, size a
 * new file, probe for other users, check the length, map, then take the shared lock. A step that
 * fails after the open closes the descriptor again. unmapSharedFile undoes a finished mapping and
 * also cleans up when the last step fails.
 */
#include "qxslid/sharedMemory/SharedFileMapping.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxdynlib/DebugSection.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxsysq/SharedStateFile.h"
#include "qxslid/SetupErrors.h"
#include "qxslid/utilities/SharedStateDirectory.h"

namespace qxslid {
namespace {

// The error is a parameter so that callers read errno at the call, before later work here can
// overwrite it.
void raiseOsFault(qxerr::Status& status, int error) {
    if (qxerr::Status::setCodeWithConstant(status, qxerr::catalogue::qxapalerr_osFault.code,
                                           QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_osFault)))
        qxdynlib::DebugSection(status).addErrnoRecord(error);
}

// The reset to -1 keeps unmapSharedFile, which tests for a descriptor of 0 or more, from closing
// the same number twice.
void closeDescriptor(SharedFileMapping& mapping) {
    ::close(mapping.descriptor);
    mapping.descriptor = -1;
}

// No other process holds the file when an exclusive flock can be had.
bool isSoleUser(const SharedFileMapping& mapping) {
    // LOCK_NB makes this a probe that returns at once. A shared lock held through another open of
    // the file refuses it, and any other failure also counts as "not alone".
    if (::flock(mapping.descriptor, LOCK_EX | LOCK_NB) != 0)
        return false;
    ::flock(mapping.descriptor, LOCK_UN);
    return true;
}

// Another process may have left the file shorter than this mapping; touching bytes past its end would
// stop the process.
void requireLength(const SharedFileMapping& mapping, std::uint64_t length, qxerr::Status& status) {
    struct stat file {};
    // A failing fstat is treated like a short file, since the length cannot be confirmed. An
    // earlier error passes through untouched.
    if (status.isError() ||
        (::fstat(mapping.descriptor, &file) == 0 && static_cast<std::uint64_t>(file.st_size) >= length))
        return;
    QXERR_RAISE_ENTRY(status, qxerr::catalogue::qxapalerr_osFault)
        .addComment("shared file shorter than its region")
        .addUsageString("kUsageTypeFilePath", mapping.path);
    qxdynlib::DebugSection(status).addErrnoRecord(EINVAL);
}

}  // namespace

bool mapSharedFile(std::uint64_t length, const char* name, SharedFileMapping& mapping, qxerr::Status& status,
                   ObjectCreation creation) {
    if (status.isError())
        return false;
    mapping.address = nullptr;
    qxhtl::BasicString directory;
    sharedStateSubdirectory("shm", directory, status);
    if (status.isError())
        return false;
    reportingMemoryFull(status, [&] { mapping.path = std::string(directory.c_str()) + "/" + name; });
    bool created = false;
    qxsysq::SharedStateFileRequest request;
    request.createIfMissing = creation != ObjectCreation::openExisting;
    mapping.descriptor = qxsysq::openSharedStateFile(directory.c_str(), name, request, &created, status);
    if (status.isError())
        return false;
    // The open accepts an existing file even for createAnew, so only the created flag shows that
    // the file was already there.
    if (!created && creation == ObjectCreation::createAnew) {
        closeDescriptor(mapping);
        refuseObjectNotMadeHere(status, mapping.path);
        return false;
    }
    // A new file is empty; ftruncate extends it with zero bytes. An existing file is not resized.
    if (created && ::ftruncate(mapping.descriptor, static_cast<off_t>(length)) != 0)
        raiseOsFault(status, errno);
    // The probe has to come before the shared lock below, because its LOCK_UN would drop a lock
    // already held through this descriptor.
    const bool soleUser = created || isSoleUser(mapping);
    requireLength(mapping, length, status);
    if (status.isError()) {
        closeDescriptor(mapping);
        return false;
    }
    void* address = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, mapping.descriptor, 0);
    if (address == MAP_FAILED) {
        raiseOsFault(status, errno);
        closeDescriptor(mapping);
        return false;
    }
    mapping.address = address;
    mapping.length = length;
    // The mapping is complete by now, so a refusal here goes through unmapSharedFile rather than
    // only closing the descriptor.
    if (::flock(mapping.descriptor, LOCK_SH | LOCK_NB) != 0) {
        raiseOsFault(status, errno);
        unmapSharedFile(mapping);
        return false;
    }
    // False also stands for every failure above, so callers need the status to tell an error from
    // a file in use elsewhere.
    return soleUser;
}

void unmapSharedFile(SharedFileMapping& mapping) {
    if (mapping.address)
        ::munmap(mapping.address, mapping.length);
    // The explicit unlock frees the lock even when a forked child still has a copy of the
    // descriptor, which a plain close would not do.
    if (mapping.descriptor >= 0) {
        ::flock(mapping.descriptor, LOCK_UN);
        closeDescriptor(mapping);
    }
    mapping.address = nullptr;
    mapping.length = 0;
}

std::uint64_t backedLength(const SharedFileMapping& mapping) {
    struct stat file {};
    if (mapping.descriptor < 0 || ::fstat(mapping.descriptor, &file) != 0)
        return 0;
    // For a mapping of 8192 bytes, a file cut to 4096 gives 4096, and one grown to 16384 still
    // gives 8192.
    return std::min(mapping.length, static_cast<std::uint64_t>(file.st_size));
}

void zeroSharedFile(SharedFileMapping& mapping, qxerr::Status& status) {
    if (!status.isError() && mapping.address)
        std::memset(mapping.address, 0, mapping.length);
}

}  // namespace qxslid
