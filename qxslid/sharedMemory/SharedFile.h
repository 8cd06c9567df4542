#pragma once

#include <cstdint>
#include <string>

#include "foundation/files/OwnDescription.h"
#include "foundation/qxerr/Status.h"
#include "qxslid/utilities/SharedStateDirectory.h"

namespace qxslid {

// One file of a shared region, open in this process. Its bytes are read and written through the
// descriptor, never mapped: whoever may write the folder may shorten the file at any moment, and a read
// of a shortened file comes up short where a mapped byte past its end would stop the process.
// Its description is this process's own: a child made by fork holds none of it, nor the shared flock.
struct SharedFile {
    qxfiles::OwnDescription description;
    // The bytes of the region, which the file holds from its start.
    std::uint64_t length = 0;
    // The file's path, for error reports.
    std::string path;

    int descriptor() const { return description.get(); }
    bool isOpen() const { return descriptor() >= 0; }
};

// Opens <shared state>/qx-fgen/shm/<name> for a region of `length` bytes, readable and writable by
// whoever may write the directory. A file this call creates gets `length` zero bytes; an existing one
// keeps its length and mode, and one shorter than `length` is damaged, never grown. The space of the
// region's bytes is reserved where the file system can (-52008 with the errno when it has no room), so
// that writes into them cannot fail for want of space. Answers true when no other process had the file
// open. The file holds a shared flock while it is open, which makes that test reliable; callers hold the
// region's cross-process mutex. Nothing when the status already holds an error. A missing file opened as
// existing is -52006; one to be made anew that is there already is -52013.
bool openSharedFile(std::uint64_t length, const char* name, SharedFile& file, qxerr::Status& status,
                    ObjectCreation creation = ObjectCreation::openOrCreate);
// Releases the shared flock and closes; the file is closed and empty afterwards.
void closeSharedFile(SharedFile& file);
// Whether the file still holds the region's `length` bytes.
bool holdsItsRegion(const SharedFile& file);
// 0xBFFA0013 naming the file when it no longer does.
void requireItsRegion(const SharedFile& file, qxerr::Status& status);
// Reads `count` bytes from `offset` into `bytes`; a file that ends before them is damaged.
void readSharedFile(const SharedFile& file, std::uint64_t offset, std::uint8_t* bytes, std::uint64_t count,
                    qxerr::Status& status);
// Writes `count` bytes at `offset`; the operating system's refusal is -52008 with its errno.
void writeSharedFile(const SharedFile& file, std::uint64_t offset, const std::uint8_t* bytes,
                     std::uint64_t count, qxerr::Status& status);
// Writes zeros from `offset` to the file's `length`.
void zeroSharedFile(const SharedFile& file, std::uint64_t offset, qxerr::Status& status);

// 0xBFFA0013 naming the file, with what was found in it. A region that another process damaged (its
// file shortened, a size word that no user writes, a record out of shape) is refused, never read past;
// it stays damaged until its files are removed.
void raiseDamagedSharedFile(qxerr::Status& status, const std::string& path, const char* found);

}  // namespace qxslid
