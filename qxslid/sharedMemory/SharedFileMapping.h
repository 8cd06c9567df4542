#pragma once

#include <cstdint>
#include <string>

#include "foundation/qxerr/Status.h"
#include "qxslid/utilities/SharedStateDirectory.h"

namespace qxslid {

// One shared file mapped into this process. Empty when it has neither address nor length.
struct SharedFileMapping {
    std::int32_t descriptor = -1;
    void* address = nullptr;
    std::uint64_t length = 0;
    // The file's path, for error reports.
    std::string path;

    bool empty() const { return address == nullptr && length == 0; }
};

// Maps <shared state>/qx-fgen/shm/<name> with the given length, readable and writable by whoever may
// write the directory. A file this call creates gets `length`; an existing one keeps its length and
// mode, and one shorter than `length` is refused (-52008 naming it), never mapped past its end nor
// grown. Answers true when no other process had the file mapped. The mapping holds a shared flock for
// as long as it lives, which makes that test reliable; callers hold the region's cross-process mutex.
// Nothing when the status already holds an error.
// A missing file opened as existing is -52006; one to be made anew that is there already is -52013.
bool mapSharedFile(std::uint64_t length, const char* name, SharedFileMapping& mapping, qxerr::Status& status,
                   ObjectCreation creation = ObjectCreation::openOrCreate);
// Unmaps, releases the shared flock and closes; the mapping is empty afterwards.
void unmapSharedFile(SharedFileMapping& mapping);
void zeroSharedFile(SharedFileMapping& mapping, qxerr::Status& status);
// The bytes of the mapping that its file still holds, 0 when that cannot be told. Whoever may write the
// directory may shorten the file at any time, and touching a mapped byte past its end stops the process.
std::uint64_t backedLength(const SharedFileMapping& mapping);

}  // namespace qxslid
