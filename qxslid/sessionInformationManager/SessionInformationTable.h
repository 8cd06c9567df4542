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
// locking or growing may move its bytes.
class SessionInformationTable final : public LockableInterface {
public:
    // The most bytes the table takes, its size word included: room for thousands of sessions (a record
    // is 0x88 bytes and its two names). An append past it is refused as oversized.
    static constexpr std::uint64_t kLargestSize = std::uint64_t{1} << 20;
    // What the table's region is told of it: no contents beyond kLargestSize are ever needed (a size word
    // naming more is damaged), and the size word counts the bytes in use after it.
    static const GrowableContents kRegionContents;

    // Takes over the memory; a region nobody used yet becomes an empty table.
    SessionInformationTable(std::unique_ptr<SharedMemoryInterface> memory, qxerr::Status& status);

    void lockUntil(LockDeadline deadline, qxerr::Status& status) override {
        memory_->lockUntil(deadline, status);
    }
    void unlock() override { memory_->unlock(); }
    bool isLocked() override { return memory_->isLocked(); }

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
