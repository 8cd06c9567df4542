#include "config-plugin/qxjsonconfig/afaWrappers/LockableFile.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "foundation/files/AtomicFileReplacement.h"
#include "foundation/files/PathParts.h"
#include "foundation/files/ReplacedFile.h"
#include "foundation/qxapal/PlatformError.h"
#include "foundation/qxapal/detail/SystemCalls.h"
#include "foundation/qxdynlib/DebugSection.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxsysq/SharedStateFile.h"

namespace qxjsonconfig {
namespace {

using qxVelmarQXFgenPlugin::nQXAPAL000::platformCodeForErrno;
using qxVelmarQXFgenPlugin::nQXAPAL000::detail::retryingAfterSignal;

constexpr const qxerr::CatalogueEntry& kEndOfData = qxerr::catalogue::qxapalerr_noSpace_endOfData;
constexpr mode_t kCreatedFileMode = 0644;
constexpr std::size_t kReadBlock = 64 * 1024;

// A failure of the file: its sentence, the path and the errno record when error is not 0.
[[noreturn]] void throwFileError(const qxerr::CatalogueEntry& entry, const qxerr::ErrorSite& site,
                                 const char* sentence, const std::string& path, int error) {
    qxerr::Exception exception;
    qxerr::raiseWithContext(exception.status(), entry.code, site)
        .addComment(sentence)
        .addUsageString("kUsageTypeFilePath", path);
    if (error != 0)
        qxdynlib::DebugSection(exception.status()).addErrnoRecord(error);
    throw exception;
}

// A full disk or quota is no space left; any other failure is told by its errno's code (a folder this process
// may not write, or one on a read-only file system, is access denied) and names the folder.
[[noreturn]] void throwReplacementError(const std::string& path, int error) {
    if (error == ENOSPC || error == EDQUOT)
        throwFileError(kEndOfData, QXERR_ENTRY_SITE(kEndOfData), "Failed to replace file", path, error);
    const std::int64_t code = platformCodeForErrno(error);
    qxerr::Exception exception;
    QXERR_RAISE_FORWARDED(exception.status(), code, qxerr::forwarded::error)
        .addComment(code == qxerr::catalogue::qxapalerr_accessDenied.code
                        ? "Failed to replace file: its folder cannot be written"
                        : "Failed to replace file")
        .addUsageString("kUsageTypeFilePath", path)
        .addUsageString("kUsageTypeFilePath", qxfiles::folderOf(path));
    qxdynlib::DebugSection(exception.status()).addErrnoRecord(error);
    throw exception;
}

void throwTimeout(const std::string& lockPath) {
    qxerr::Exception exception;
    QXERR_RAISE_ENTRY(exception.status(), qxerr::catalogue::qxapalerr_timeout)
        .addComment("The file is held by another thread of this process")
        .addUsageString("kUsageTypeFilePath", lockPath);
    throw exception;
}

}  // namespace

// The service that writes the board list reads the folder as root: a file made here is writable by its
// owner alone.
LockableFile::LockableFile(const std::string& path, bool createIfMissing)
    : path_(path), createIfMissing_(createIfMissing), fileLock_(path) {
    open(createIfMissing);
}

LockableFile::~LockableFile() {
    close();
}

void LockableFile::open(bool createIfMissing) {
    qxerr::Status status;
    qxsysq::SharedStateFileRequest request;
    request.createIfMissing = createIfMissing;
    request.mode = kCreatedFileMode;
    const int descriptor = qxsysq::openSharedStateFile(
        qxfiles::folderOf(path_).c_str(), qxfiles::baseNameOf(path_).c_str(), request, nullptr, status);
    if (status.isError())
        qxerr::throwStatus(status);
    descriptor_ = descriptor;
}

void LockableFile::close() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
}

// A file that cannot be checked is opened again too: the opening says what is wrong with it.
void LockableFile::followReplacement() {
    bool current = false;
    if (descriptor_ >= 0 && qxfiles::nameLeadsToOpenFile(descriptor_, path_, current) == 0 && current)
        return;
    close();
    open(createIfMissing_);
}

void LockableFile::lockFile(qxfiles::LockDeadline deadline) {
    fileLock_.lockUntil(deadline);
    try {
        followReplacement();
    } catch (...) {
        fileLock_.unlock();
        throw;
    }
}

void LockableFile::lock() {
    const qxfiles::LockDeadline deadline = qxfiles::lockDeadline();
    if (!section_.lockUntil(deadline, [&] {
            lockFile(deadline);
            return true;
        }))
        throwTimeout(fileLock_.path());
}

void LockableFile::unlock() {
    section_.unlock([&] { fileLock_.unlock(); });
}

void LockableFile::read(std::string& text) {
    if (descriptor_ < 0)
        open(createIfMissing_);
    text.clear();
    std::string block(kReadBlock, '\0');
    for (;;) {
        const ssize_t count = retryingAfterSignal([&] {
            return ::pread(descriptor_, block.data(), block.size(), static_cast<off_t>(text.size()));
        });
        if (count < 0)
            throwFileError(kEndOfData, QXERR_ENTRY_SITE(kEndOfData), "Failed to read file", path_, errno);
        if (count == 0)
            return;
        text.append(block.data(), static_cast<std::size_t>(count));
    }
}

void LockableFile::write(const char* begin, const char* end) {
    const std::string_view content(begin, static_cast<std::size_t>(end - begin));
    if (const int error = qxfiles::replaceSharedFileAtomically(path_, content); error != 0)
        throwReplacementError(path_, error);
    // The open file lost its name; the next read opens the new one.
    close();
}

}  // namespace qxjsonconfig
