/*
 * Keeps session records packed behind a size word in a lockable shared region, and walks, appends
 * and erases them in place. A walk starts at begin(), hands each position to recordAt and stops
 * when that answers nothing; the status then tells the end from damage. recordAt, append and erase
 * first ask endLiesInsideRegion whether the size word fits the region, because end() uses the word
 * unchecked. Changes are made to the region's bytes under the lock, and writeBack reports a
 * failure to store them.
 */
#include "qxslid/sessionInformationManager/SessionInformationTable.h"

#include <algorithm>
#include <cstring>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "qxslid/SetupErrors.h"
#include "qxslid/sharedMemory/SharedFile.h"

namespace qxslid {
namespace {

constexpr std::uint64_t kSizeWordBytes = sizeof(std::uint32_t);
constexpr char kSizeWordPastTheEnd[] = "size word past the end of the table";
constexpr char kRecordOutOfShape[] = "record out of shape";

void raiseOversized(qxerr::Status& status) {
    addElaboration(QXERR_RAISE_ENTRY(status, qxerr::catalogue::ERR_VALUE_NOT_SUPPORTED_ivierrors), status,
                   "Oversized session information table data section");
}

// The sum is taken in 64 bits so that a damaged size word cannot wrap it: 0xFFFFFFFF gives
// 4294967299, which compares as too large, instead of 3.
std::uint64_t bytesInUse(std::uint32_t sizeWord) {
    return kSizeWordBytes + sizeWord;
}

}  // namespace

const GrowableContents SessionInformationTable::kRegionContents{kLargestSize, bytesInUse};

SessionInformationTable::SessionInformationTable(std::unique_ptr<SharedMemoryInterface> memory,
                                                 qxerr::Status& status)
    : memory_(std::move(memory)) {
    if (status.isError())
        return;
    LockGuard guard(*this, status);
    // A region that already holds a size word is left as it is; one freshly zeroed reads as size
    // 0, an empty table.
    if (memory_->size() >= kSizeWordBytes)
        return;
    memory_->ensureSize(kSizeWordBytes, status);
    if (!status.isError())
        setSizeWord(0);
    // Done while the guard still holds the lock: unlock() takes no status, so it could not hand a
    // failure to the constructor's caller.
    writeBack(status);
}

void SessionInformationTable::explainHeldElsewhere(qxerr::Status& status) {
    if (status.code == qxerr::catalogue::qxapalerr_timeout.code)
        qxerr::openTranslatorData(status).addElaboration(
            "The session information table is held by another process or thread");
}

void SessionInformationTable::lockUntil(LockDeadline deadline, qxerr::Status& status) {
    if (status.isError())
        return;
    memory_->lockUntil(std::min(deadline, qxfiles::lockDeadline()), status);
    explainHeldElsewhere(status);
}

std::uint32_t SessionInformationTable::sizeWord() {
    std::uint32_t size = 0;
    if (memory_->data() && memory_->size() >= kSizeWordBytes)
        std::memcpy(&size, memory_->data(), sizeof size);
    return size;
}

void SessionInformationTable::setSizeWord(std::uint32_t size) {
    std::memcpy(memory_->data(), &size, sizeof size);
}

std::uint8_t* SessionInformationTable::begin() {
    return static_cast<std::uint8_t*>(memory_->data()) + kSizeWordBytes;
}

std::uint8_t* SessionInformationTable::end() {
    return begin() + sizeWord();
}

// The size word is read from the region and the region's file checked again at each call: another
// process may have changed either since the last one.
bool SessionInformationTable::endLiesInsideRegion() {
    const std::uint64_t available = memory_->size();
    return memory_->data() && available >= kSizeWordBytes && kSizeWordBytes + sizeWord() <= available;
}

void SessionInformationTable::raiseDamaged(qxerr::Status& status, const char* found) {
    std::string file;
    reportingMemoryFull(status, [&] { file = memory_->location(); });
    raiseDamagedSharedFile(status, file, found);
}

std::optional<SessionInfoView> SessionInformationTable::recordAt(const std::uint8_t* position,
                                                                 qxerr::Status& status) {
    if (status.isError())
        return std::nullopt;
    if (!endLiesInsideRegion()) {
        raiseDamaged(status, kSizeWordPastTheEnd);
        return std::nullopt;
    }
    // Tested before the shape, since no bytes are left to judge at the end and a finished walk is
    // no error.
    if (position == end())
        return std::nullopt;
    // The range is tested before the subtraction is cast: past the end, the negative difference
    // would become a huge size.
    if (position < begin() || position > end() ||
        !SessionInfoView::isWellFormed(position, static_cast<std::size_t>(end() - position))) {
        raiseDamaged(status, kRecordOutOfShape);
        return std::nullopt;
    }
    return SessionInfoView(position);
}

void SessionInformationTable::append(const std::vector<std::uint8_t>& record, qxerr::Status& status) {
    if (status.isError())
        return;
    if (!endLiesInsideRegion()) {
        raiseDamaged(status, kSizeWordPastTheEnd);
        return;
    }
    const std::uint64_t oldSize = sizeWord();
    const std::uint64_t newSize = oldSize + record.size();
    if (kSizeWordBytes + newSize > kLargestSize) {
        raiseOversized(status);
        return;
    }
    // Growing may move the bytes, so the old end is kept as a count and begin() is asked again
    // afterwards.
    memory_->ensureSize(kSizeWordBytes + newSize, status);
    if (status.isError())
        return;
    std::memcpy(begin() + oldSize, record.data(), record.size());
    setSizeWord(static_cast<std::uint32_t>(newSize));
}

std::uint8_t* SessionInformationTable::erase(std::uint8_t* position, qxerr::Status& status) {
    if (status.isError())
        return end();
    if (!endLiesInsideRegion()) {
        raiseDamaged(status, kSizeWordPastTheEnd);
        return end();
    }
    std::uint32_t length = 0;
    const bool inside = position >= begin() && end() - position >= 4;
    if (inside)
        std::memcpy(&length, position, sizeof length);
    // A length of 0 would remove nothing and answer the same position, so an erasing loop would
    // never advance; a length past the end would make the count to move negative.
    if (!inside || length == 0 || length > static_cast<std::size_t>(end() - position)) {
        raiseDamaged(status, kRecordOutOfShape);
        return end();
    }
    // With records of 0x90 and 0xA0 bytes, erasing the first moves 0xA0 bytes down and lowers the
    // size word from 0x130 to 0xA0. The move comes first because end() still needs the old size
    // word.
    std::memmove(position, position + length, static_cast<std::size_t>(end() - position - length));
    setSizeWord(sizeWord() - length);
    return position;
}

}  // namespace qxslid
