#pragma once

#include <cstdint>

#include "foundation/qxerr/Status.h"

namespace qxslid {

// One shared file mapped into this process. Empty when it has neither address nor length.
struct SharedFileMapping {
    std::int32_t descriptor = -1;
    void* address = nullptr;
    std::uint64_t length = 0;

    bool empty() const { return address == nullptr && length == 0; }
};

// Maps <shared state>/qx-fgen/shm/<name> with the given length, readable and writable by every user.
// Answers true when no other process had the file mapped (its length was then set to `length`). The
// mapping holds a shared flock for as long as it lives, which makes that test reliable; callers hold the
// region's cross-process mutex. A file shorter than `length` is refused (-52008), never mapped past its
// end. Nothing when the status already holds an error.
bool mapSharedFile(std::uint64_t length, const char* name, SharedFileMapping& mapping, qxerr::Status& status);
// Unmaps, releases the shared flock and closes; the mapping is empty afterwards.
void unmapSharedFile(SharedFileMapping& mapping);
void zeroSharedFile(SharedFileMapping& mapping, qxerr::Status& status);

}  // namespace qxslid
