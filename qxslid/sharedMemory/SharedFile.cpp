#include "qxslid/sharedMemory/SharedFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxdynlib/DebugSection.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxsysq/SharedStateFile.h"
#include "qxslid/SetupErrors.h"
#include "qxslid/utilities/SharedStateDirectory.h"

namespace qxslid {
namespace {

// The zeros that zeroSharedFile writes, a piece at a time.
constexpr std::uint8_t kZeros[65536] = {};

void raiseOsFault(qxerr::Status& status, int error) {
    if (qxerr::Status::setCodeWithConstant(status, qxerr::catalogue::qxapalerr_osFault.code,
                                           QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_osFault)))
        qxdynlib::DebugSection(status).addErrnoRecord(error);
}

void closeDescriptor(SharedFile& file) {
    file.description.close();
}

// No other process holds the file when an exclusive flock can be had.
bool isSoleUser(const SharedFile& file) {
    if (::flock(file.descriptor(), LOCK_EX | LOCK_NB) != 0)
        return false;
    ::flock(file.descriptor(), LOCK_UN);
    return true;
}

enum class Direction { read, write };

// pread or pwrite over a whole range, resumed where a call stopped short. A read that meets the end of
// the file has met a file shortened under its region.
template <typename Transfer>
void transferWhole(const SharedFile& file, Direction direction, std::uint64_t offset, std::uint64_t count,
                   qxerr::Status& status, Transfer transfer) {
    std::uint64_t done = 0;
    while (!status.isError() && done < count) {
        const ssize_t moved = transfer(done, static_cast<std::size_t>(count - done), offset + done);
        if (moved > 0)
            done += static_cast<std::uint64_t>(moved);
        else if (moved == 0 && direction == Direction::read)
            raiseDamagedSharedFile(status, file.path, "shared file shorter than its region");
        else if (moved == 0)
            raiseOsFault(status, ENOSPC);
        else if (errno != EINTR)
            raiseOsFault(status, errno);
    }
}

// The region's blocks are reserved, so that no write-back into it fails for want of space. At every
// open, not only at the making: a file whose reservation was refused (a full disk) is whole but sparse.
// The file holds the region already, so nothing is lengthened; a file system that cannot reserve leaves
// it sparse.
void reserveSpace(const SharedFile& file, qxerr::Status& status) {
    if (status.isError())
        return;
    const int refused = ::posix_fallocate(file.descriptor(), 0, static_cast<off_t>(file.length));
    if (refused != 0 && refused != EOPNOTSUPP && refused != EINVAL)
        raiseOsFault(status, refused);
}

}  // namespace

bool openSharedFile(std::uint64_t length, const char* name, SharedFile& file, qxerr::Status& status,
                    ObjectCreation creation) {
    if (status.isError())
        return false;
    bool created = false;
    file.description.open([&] {
        return openSharedStateObject("shm", name, creation, qxsysq::SharedStateFileRequest{}, status,
                                     &created, &file.path);
    });
    if (!file.isOpen() && !status.isError())
        raiseOsFault(status, errno);
    if (status.isError())
        return false;
    file.length = length;
    if (created && ::ftruncate(file.descriptor(), static_cast<off_t>(length)) != 0)
        raiseOsFault(status, errno);
    const bool soleUser = created || isSoleUser(file);
    requireItsRegion(file, status);
    reserveSpace(file, status);
    if (!status.isError() && ::flock(file.descriptor(), LOCK_SH | LOCK_NB) != 0)
        raiseOsFault(status, errno);
    if (status.isError()) {
        closeSharedFile(file);
        return false;
    }
    return soleUser;
}

bool holdsItsRegion(const SharedFile& file) {
    struct stat stats {};
    return ::fstat(file.descriptor(), &stats) == 0 &&
           static_cast<std::uint64_t>(stats.st_size) >= file.length;
}

void requireItsRegion(const SharedFile& file, qxerr::Status& status) {
    if (!status.isError() && !holdsItsRegion(file))
        raiseDamagedSharedFile(status, file.path, "shared file shorter than its region");
}

void closeSharedFile(SharedFile& file) {
    if (file.isOpen()) {
        ::flock(file.descriptor(), LOCK_UN);
        closeDescriptor(file);
    }
    file.length = 0;
}

void readSharedFile(const SharedFile& file, std::uint64_t offset, std::uint8_t* bytes, std::uint64_t count,
                    qxerr::Status& status) {
    transferWhole(file, Direction::read, offset, count, status,
                  [&](std::uint64_t done, std::size_t count, std::uint64_t at) {
                      return ::pread(file.descriptor(), bytes + done, count, static_cast<off_t>(at));
                  });
}

void writeSharedFile(const SharedFile& file, std::uint64_t offset, const std::uint8_t* bytes,
                     std::uint64_t count, qxerr::Status& status) {
    transferWhole(file, Direction::write, offset, count, status,
                  [&](std::uint64_t done, std::size_t part, std::uint64_t at) {
                      return ::pwrite(file.descriptor(), bytes + done, part, static_cast<off_t>(at));
                  });
}

void zeroSharedFile(const SharedFile& file, std::uint64_t offset, qxerr::Status& status) {
    for (std::uint64_t at = offset; at < file.length && !status.isError(); at += sizeof kZeros)
        writeSharedFile(file, at, kZeros, std::min<std::uint64_t>(sizeof kZeros, file.length - at), status);
}

void raiseDamagedSharedFile(qxerr::Status& status, const std::string& path, const char* found) {
    QXERR_RAISE_ENTRY(status, qxerr::catalogue::ERR_VALUE_NOT_SUPPORTED_ivierrors)
        .addElaboration("Damaged session information record")
        .addComment(found)
        .addUsageString("kUsageTypeFilePath", path);
}

}  // namespace qxslid
