#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "qxslid/sessionInformationManager/SessionInfoView.h"
#include "qxslid/sharedMemory/GrowableSharedMemory.h"

namespace qxslid {

// The table of open sessions that every process shares: a uint32 size word, then packed records back
// to back (SessionInfoView). It keeps nothing of its own; every operation works on the region's bytes
// and is called with the table locked. Positions are recomputed from the region on every use, since
// locking or growing may move its bytes. Every lock of the table, one without a deadline too, waits for
// another holder qxfiles::kLockWait at most (the wait of every cross-process mutex; another process's open
// holds the table across its board's bring-up): past it (or past an earlier deadline) the lock is -52007
// saying that another process (or thread) holds the table and naming its lock file, and is not taken.
class SessionInformationTable final : public LockableInterface {
public:
    // The most bytes the table takes, its size word included: room for thousands of sessions (a record
    // is 0x88 bytes and its two names). An append past it is refused as oversized.
    static constexpr std::uint64_t kLargestSize = std::uint64_t{1} << 20;
    // What the table's region is told of it: no contents beyond kLargestSize are ever needed (a size word
    // naming more is damaged), and the size word counts the bytes in use after it.
    static const GrowableContents kRegionContents;

    // Adds to a lock's time-out that the table is held elsewhere; nothing for any other status.
    static void explainHeldElsewhere(qxerr::Status& status);

    // Takes over the memory; a region nobody used yet becomes an empty table.
    SessionInformationTable(std::unique_ptr<SharedMemoryInterface> memory, qxerr::Status& status);

    void lockUntil(LockDeadline deadline, qxerr::Status& status) override;
    void unlock() override { memory_->unlock(); }
    bool isLocked() override { return memory_->isLocked(); }
    // Writes what changed under the lock to the table's file now: its failure is the caller's.
    void writeBack(qxerr::Status& status) { memory_->writeBack(status); }

    std::uint8_t* begin();
    std::uint8_t* end();
    // The record at a position of a walk; nothing at end. A record that another process left damaged (a
    // length below 0x88 or past the end, a string without its zero byte), or a size word past the end of
    // the region, stops the walk: nothing, and 0xBFFA0013 in the status. append and erase refuse such a
    // table in the same way. (A file shortened under the table is refused when the table is locked.)
    std::optional<SessionInfoView> recordAt(const std::uint8_t* position, qxerr::Status& status);
    void append(const std::vector<std::uint8_t>& record, qxerr::Status& status);
    // Answers the position, which now holds the next record (or end).
    std::uint8_t* erase(std::uint8_t* position, qxerr::Status& status);

private:
    std::uint32_t sizeWord();
    void setSizeWord(std::uint32_t size);
    bool endLiesInsideRegion();
    // 0xBFFA0013 naming the table's file and what was found in it.
    void raiseDamaged(qxerr::Status& status, const char* found);

    std::unique_ptr<SharedMemoryInterface> memory_;
};

}  // namespace qxslid
