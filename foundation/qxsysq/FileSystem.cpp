/*
 * Creates single directories and loads whole files, with errors reported through the caller's
 * Status. Both functions follow one pattern: return if the status already holds an error, make the
 * system call, save errno, set a catalogue code, and add debug details only if setCodeWithConstant
 * returned true. The details go through debugSection, which leaves its object open for the caller
 * to extend and close.
 */
#include "foundation/qxsysq/FileSystem.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>

#include "foundation/files/RegularFileReading.h"
#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxdynlib/DebugSection.h"
#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxsysq {
namespace {

// unique_ptr calls this only for a non-null FILE, so every return in readWholeFile after a
// successful open closes the file.
struct CloseFile {
    void operator()(FILE* file) const { std::fclose(file); }
};

// The errno record, then the section "qxsysq_debug" opened for its members.
qxdynlib::DebugSection debugSection(qxerr::Status& status, int error, const char* description) {
    qxdynlib::DebugSection section(status);
    section.addErrnoRecord(error).openObject("qxsysq_debug").addString("desc", description);
    return section;
}

}  // namespace

void makeDirectory(const char* path, qxerr::Status& status, bool* existed) {
    if (status.isError())
        return;
    // mkdir is tried without looking first, so the system decides in one step whether the
    // directory is new. The process umask can narrow the mode 0700 further.
    if (::mkdir(path, 0700) == 0) {
        if (existed)
            *existed = false;
        return;
    }
    // Saved at once, as the stat and status calls below may change errno.
    const int error = errno;
    if (error == EEXIST) {
        struct stat information {};
        // stat follows symbolic links, so a link to a directory counts as an existing directory.
        if (::stat(path, &information) != 0)
            return;
        if (S_ISDIR(information.st_mode)) {
            if (existed)
                *existed = true;
        } else if (qxerr::Status::setCodeWithConstant(
                       status, qxerr::catalogue::qxapalerr_objectNameCollision.code,
                       QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_objectNameCollision))) {
            debugSection(status, error, "path exist but not a dir").addString("path", path).closeObject();
        }
    } else if (error == ENOENT) {
        if (qxerr::Status::setCodeWithConstant(
                status, qxerr::catalogue::qxapalerr_resourceNotFound.code,
                QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_resourceNotFound)))
            debugSection(status, error, "parent not found").closeObject();
    } else if (qxerr::Status::setCodeWithConstant(status, qxerr::catalogue::qxapalerr_osFault.code,
                                                  QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_osFault))) {
        debugSection(status, error, "mkdir failed").addString("path", path).closeObject();
    }
}

void readWholeFile(const char* path, std::vector<char>& buffer, qxerr::Status& status) {
    if (status.isError())
        return;
    const std::unique_ptr<FILE, CloseFile> file(qxfiles::openRegularFileForReading(path));
    if (!file) {
        // The reason for a failed open is taken from errno, where kNotARegularFile stands beside
        // the system's own values and selects the name-collision code.
        const int error = errno;
        if (error == qxfiles::kNotARegularFile) {
            if (qxerr::Status::setCodeWithConstant(
                    status, qxerr::catalogue::qxapalerr_objectNameCollision.code,
                    QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_objectNameCollision)))
                debugSection(status, error, "not a regular file").addString("filename", path).closeObject();
        } else if (qxerr::Status::setCodeWithConstant(
                       status, qxerr::catalogue::qxapalerr_resourceNotFound.code,
                       QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_resourceNotFound))) {
            debugSection(status, error, "error opening file").addString("filename", path).closeObject();
        }
        return;
    }
    // The size is the offset of the file's end. It stays -1 if the seek fails, so one test covers
    // a failed seek, a failed ftell and a failed rewind.
    long size = -1;
    if (std::fseek(file.get(), 0, SEEK_END) == 0)
        size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) {
        const int error = errno;
        if (qxerr::Status::setCodeWithConstant(status, qxerr::catalogue::qxapalerr_osFault.code,
                                               QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_osFault)))
            debugSection(status, error, "cannot take the size of file")
                .addString("filename", path)
                .closeObject();
        return;
    }
    try {
        // One byte more than the file, for the closing zero; an empty file gives a buffer of one
        // byte.
        buffer.resize(static_cast<std::size_t>(size) + 1);
    } catch (const std::bad_alloc&) {
        qxerr::Status::setCodeWithConstant(status, qxerr::catalogue::qxapalerr_memoryFull.code,
                                           QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_memoryFull));
        return;
    }
    const std::size_t count = std::fread(buffer.data(), 1, static_cast<std::size_t>(size), file.get());
    if (count != static_cast<std::size_t>(size)) {
        const int error = errno;
        if (qxerr::Status::setCodeWithConstant(status, qxerr::catalogue::qxapalerr_osFault.code,
                                               QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_osFault))) {
            debugSection(status, error, "didn't read full content of file")
                .addUInt64("fileSize", static_cast<std::uint64_t>(size))
                .addUInt64("fread_return", count)
                .addString("filename", path)
                .closeObject();
        }
        return;
    }
    // Set explicitly because resize keeps the old bytes of a buffer that was already this long.
    buffer[count] = '\0';
}

}  // namespace qxsysq
