#include "config-plugin/qxjsonconfig/afaWrappers/LockableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/qxapal/detail/SystemCalls.h"
#include "foundation/qxdynlib/DebugSection.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxsysq/SharedStateFile.h"

namespace qxjsonconfig {
namespace {

using qxVelmarQXFgenPlugin::nQXAPAL000::detail::retryingAfterSignal;

constexpr const qxerr::CatalogueEntry& kEndOfData = qxerr::catalogue::qxapalerr_noSpace_endOfData;
constexpr mode_t kCreatedFileMode = 0644;
constexpr std::size_t kReadBlock = 128;

// A failure of the file with its comment, the path when given and the errno record when error is not 0.
[[noreturn]] void throwFileError(std::int32_t code, const qxerr::ErrorSite& site, const char* comment,
                                 const std::string* path, int error) {
    qxerr::Exception exception;
    qxerr::ElaborationBuilder builder = qxerr::raiseWithContext(exception.status(), code, site);
    builder.addComment(comment);
    if (path)
        builder.addUsageString("kUsageTypeFilePath", *path);
    if (error != 0)
        qxdynlib::DebugSection(exception.status()).addErrnoRecord(error);
    throw exception;
}

[[noreturn]] void throwEndOfData(const qxerr::ErrorSite& site, const char* comment) {
    throwFileError(kEndOfData.code, site, comment, nullptr, errno);
}

// The file sits in the shared-state folder, which the service running as root reads: it is opened as
// any shared-state file is, and a file it creates is writable by its owner alone.
FILE* openStream(const std::string& path, bool createIfMissing) {
    const std::size_t slash = path.find_last_of('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    qxerr::Status status;
    qxsysq::SharedStateFileRequest request;
    request.createIfMissing = createIfMissing;
    request.mode = kCreatedFileMode;
    const int descriptor =
        qxsysq::openSharedStateFile(directory.c_str(), name.c_str(), request, nullptr, status);
    if (status.isError())
        qxerr::throwStatus(status);
    FILE* stream = ::fdopen(descriptor, "r+b");
    if (!stream) {
        const int error = errno;
        ::close(descriptor);
        throwFileError(qxerr::catalogue::qxapalerr_resourceNotFound_tStatus.code,
                       QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_resourceNotFound_tStatus),
                       "Failed to open file", &path, error);
    }
    return stream;
}

}  // namespace

LockableFile::LockableFile(const std::string& path, bool createIfMissing)
    : stream_(openStream(path, createIfMissing)), fileLock_(stream_.get()) {}

void LockableFile::lock() {
    section_.lock();
    try {
        fileLock_.lock();
    } catch (...) {
        section_.unlock();
        throw;
    }
}

void LockableFile::unlock() {
    fileLock_.unlock();
    section_.unlock();
}

void LockableFile::read(std::string& text) {
    FILE* stream = stream_.get();
    std::rewind(stream);
    text.clear();
    char block[kReadBlock];
    std::size_t count;
    do {
        count = std::fread(block, 1, sizeof block, stream);
        text.append(block, count);
    } while (count == sizeof block);
    if (std::ferror(stream))
        throwEndOfData(QXERR_ENTRY_SITE(kEndOfData), "Failed to read file");
}

void LockableFile::write(const char* begin, const char* end) {
    FILE* stream = stream_.get();
    std::rewind(stream);
    const std::size_t size = static_cast<std::size_t>(end - begin);
    if (size != 0 && std::fwrite(begin, 1, size, stream) != size)
        throwEndOfData(QXERR_ENTRY_SITE(kEndOfData), "Failed to write file");
    std::fflush(stream);
    const int descriptor = ::fileno(stream);
    if (retryingAfterSignal([&] { return ::ftruncate(descriptor, static_cast<off_t>(size)); }) != 0)
        throwEndOfData(QXERR_ENTRY_SITE(kEndOfData), "Failed to truncate file");
    if (::fsync(descriptor) != 0)
        throwEndOfData(QXERR_ENTRY_SITE(kEndOfData), "Failed to fsync file");
    if (std::ferror(stream))
        throwEndOfData(QXERR_ENTRY_SITE(kEndOfData), "Failed to flush file");
}

}  // namespace qxjsonconfig
