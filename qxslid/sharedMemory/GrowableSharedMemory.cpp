#include "qxslid/sharedMemory/GrowableSharedMemory.h"

#include <bit>
#include <cstring>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "qxslid/SetupErrors.h"

namespace qxslid {
namespace {

bool isContentsSize(std::uint64_t size) {
    return size == GrowableSharedMemory::kLargestSize ||
           (size >= GrowableSharedMemory::kMinimumSize && std::has_single_bit(size));
}

}  // namespace

GrowableSharedMemory::GrowableSharedMemory(const char* name, qxerr::Status& status) {
    if (status.isError())
        return;
    reportingMemoryFull(status, [&] {
        name_ = name;
        mutex_ = std::make_unique<MutexCrossProcess>((name_ + "Mutex").c_str(), status);
    });
    if (status.isError())
        return;
    LockGuard guard(*mutex_, status);
    std::string sizeFile;
    reportingMemoryFull(status, [&] { sizeFile = name_ + "GrowableSharedMemorySize"; });
    const bool soleUser = openSharedFile(sizeof(std::uint32_t), sizeFile.c_str(), size_, status);
    if (status.isError())
        return;
    if (!soleUser) {
        beforeReading(status);
        return;
    }
    const std::uint64_t initial = roundedSize(0, status);
    openContents(initial, contents_, status);
    zeroSharedFile(contents_, 0, status);
    writeSizeWord(initial, status);
    startedEmpty_ = !status.isError();
}

GrowableSharedMemory::~GrowableSharedMemory() {
    closeUnderMutex(size_);
}

std::uint64_t GrowableSharedMemory::roundedSize(std::uint64_t n, qxerr::Status& status) {
    if (status.isError())
        return 0;
    if (n > kLargestSize) {
        QXERR_RAISE_ENTRY(status, qxerr::catalogue::ERR_OUT_OF_MEMORY);
        return 0;
    }
    if (n <= kMinimumSize)
        return kMinimumSize;
    const std::uint64_t power = std::bit_ceil(n);
    return power > kLargestSize ? kLargestSize : power;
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

void GrowableSharedMemory::beforeReading(qxerr::Status& status) {
    std::uint8_t bytes[sizeof(std::uint32_t)];
    readSharedFile(size_, bytes, status);
    if (status.isError())
        return;
    std::uint32_t size;
    std::memcpy(&size, bytes, sizeof size);
    if (contents_.isOpen() && size == contents_.length)
        return;
    if (!isContentsSize(size)) {
        raiseDamagedSharedFile(status, size_.path, "size word that names no contents file");
        return;
    }
    closeSharedFile(contents_);
    openContents(size, contents_, status);
}

// The grown file is written whole before the size word names it: a process that follows the word never
// finds it half made.
void GrowableSharedMemory::ensureSize(std::uint64_t n, qxerr::Status& status) {
    if (status.isError() || size() >= n)
        return;
    const std::uint64_t newSize = roundedSize(n, status);
    SharedFile grown;
    openContents(newSize, grown, status);
    writeLengthenedCopy(grown, status);
    writeSizeWord(newSize, status);
    adoptContents(grown, status);
}

}  // namespace qxslid
