#pragma once

#include <cstdint>
#include <string>

#include "qxslid/utilities/Lockable.h"

namespace qxslid {

// Bytes shared by every process that opens the region of one name, accessed only under the region's
// cross-process lock. data() may move after lock and after ensureSize; users read it again after each.
class SharedMemoryInterface : public LockableInterface {
public:
    virtual void* data() = 0;
    // The bytes of data(), all of which may be touched under the lock.
    virtual std::uint64_t size() = 0;
    // Makes the region at least n bytes long; the caller holds the lock.
    virtual void ensureSize(std::uint64_t n, qxerr::Status& status) = 0;
    // Writes what changed under the lock to the region's file now, so that a failure is the status of
    // the call that made the change (the outermost unlock writes what is left, and can report nothing).
    // The lock stays held. Nothing unless the calling thread holds the lock.
    virtual void writeBack(qxerr::Status& status) = 0;
    // The file that holds the bytes now, for error reports.
    virtual std::string location() = 0;
};

}  // namespace qxslid
