/*
 * Keeps a growable region in two files: a small one whose word names the current size, and a
 * contents file with that size in its name. The mutex is taken before either is opened; a sole
 * user starts both afresh, while others follow the word through beforeReading. Growth opens a
 * larger contents file, fills it and then changes the word, which other processes compare with the
 * file they have open at their next lock.
 */
#include "qxslid/sharedMemory/GrowableSharedMemory.h"

#include <bit>
#include <cstring>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "qxslid/SetupErrors.h"

namespace qxslid {

GrowableSharedMemory::GrowableSharedMemory(const char* name, const GrowableContents& contents,
                                           qxerr::Status& status, LockDeadline openBy)
    : shape_(contents) {
    if (status.isError())
        return;
    reportingMemoryFull(status, [&] {
        name_ = name;
        mutex_ = std::make_unique<MutexCrossProcess>((name_ + "Mutex").c_str(), status);
    });
    if (status.isError())
        return;
    LockGuard guard(*mutex_, status, openBy);
    std::string sizeFile;
    reportingMemoryFull(status, [&] { sizeFile = name_ + "GrowableSharedMemorySize"; });
    const bool soleUser = openSharedFile(sizeof(std::uint32_t), sizeFile.c_str(), size_, status);
    if (status.isError())
        return;
    if (!soleUser) {
        // Other processes are using the region, so its contents must not be zeroed; the size word
        // leads to the file they use.
        beforeReading(status);
        return;
    }
    const std::uint64_t initial = roundedSize(0, shape_.largestSize, status);
    openContents(initial, contents_, status);
    zeroSharedFile(contents_, 0, status);
    // Written after the zeroing, so the word names the contents file only once it is empty. An
    // earlier error keeps the word from being written and leaves startedEmpty_ false.
    writeSizeWord(initial, status);
    startedEmpty_ = !status.isError();
}

GrowableSharedMemory::~GrowableSharedMemory() {
    closeSharedFile(size_);
}

std::uint64_t GrowableSharedMemory::roundedSize(std::uint64_t n, std::uint64_t largest,
                                                qxerr::Status& status) {
    if (status.isError())
        return 0;
    if (n > largest) {
        QXERR_RAISE_ENTRY(status, qxerr::catalogue::ERR_OUT_OF_MEMORY);
        return 0;
    }
    // 5000 becomes 8192, while an exact power of two stays as it is. Because the largest size is
    // itself a power of two, rounding up cannot pass it.
    return n <= kMinimumSize ? kMinimumSize : std::bit_ceil(n);
}

bool GrowableSharedMemory::isContentsSize(std::uint64_t size) const {
    return size >= kMinimumSize && size <= shape_.largestSize && std::has_single_bit(size);
}

void GrowableSharedMemory::openContents(std::uint64_t size, SharedFile& file, qxerr::Status& status) {
    std::string contentsFile;
    reportingMemoryFull(
        status, [&] { contentsFile = name_ + "GrowableSharedMemoryContents" + std::to_string(size); });
    openSharedFile(size, contentsFile.c_str(), file, status);
}

void GrowableSharedMemory::writeSizeWord(std::uint64_t size, qxerr::Status& status) {
    const auto word = static_cast<std::uint32_t>(size);
    std::uint8_t bytes[sizeof word];
    std::memcpy(bytes, &word, sizeof word);
    writeSharedFile(size_, 0, bytes, sizeof bytes, status);
}

void GrowableSharedMemory::markDamaged() {
    // A throwaway status, so a failed write here is not reported. Once 0 is stored, beforeReading
    // in any process refuses the region, since 0 is below kMinimumSize.
    qxerr::Status ignored;
    writeSizeWord(0, ignored);
}

void GrowableSharedMemory::beforeReading(qxerr::Status& status) {
    std::uint8_t bytes[sizeof(std::uint32_t)];
    readSharedFile(size_, 0, bytes, sizeof bytes, status);
    if (status.isError())
        return;
    std::uint32_t size;
    std::memcpy(&size, bytes, sizeof size);
    // The open file is kept while the word still names its size; only growth by another process
    // makes a switch necessary.
    if (contents_.isOpen() && size == contents_.length)
        return;
    if (!isContentsSize(size)) {
        raiseDamagedSharedFile(status, size_.path, "size word that names no contents file");
        return;
    }
    closeSharedFile(contents_);
    openContents(size, contents_, status);
}

// The first word is read on its own: a word that says more than the file holds is all the lock reads.
std::uint64_t GrowableSharedMemory::bytesInUse(qxerr::Status& status) {
    std::uint8_t bytes[sizeof(std::uint32_t)];
    if (!shape_.bytesInUse || contents_.length < sizeof bytes)
        return contents_.length;
    readSharedFile(contents_, 0, bytes, sizeof bytes, status);
    std::uint32_t first;
    std::memcpy(&first, bytes, sizeof first);
    const std::uint64_t inUse = shape_.bytesInUse(first);
    // With 4096 bytes of contents and a callback that adds 4, a first word of 300 gives 304 bytes,
    // but 5000 would give 5004 and so only the 4 bytes of the word are read.
    return inUse <= contents_.length ? inUse : sizeof first;
}

// The grown file is written whole before the size word names it: a process that follows the word never
// finds it half made.
void GrowableSharedMemory::ensureSize(std::uint64_t n, qxerr::Status& status) {
    if (status.isError() || size() >= n)
        return;
    // The file has room and only this process's copy is short, as when 304 of 4096 bytes were read
    // and 448 are wanted; no new file or size word is needed.
    if (contents_.length >= n) {
        lengthenCopy(n, status);
        return;
    }
    // A size beyond the largest leaves an error in the status, on which openSharedFile opens
    // nothing and writeSharedFile writes nothing, so the size word goes on naming the old file.
    const std::uint64_t newSize = roundedSize(n, shape_.largestSize, status);
    SharedFile grown;
    openContents(newSize, grown, status);
    writeLengthenedCopy(grown, status);
    writeSizeWord(newSize, status);
    adoptContents(grown, status);
}

}  // namespace qxslid
