// The generation library's download-FIFO wrapper (class qxwgen::DownloadFifo).
#include "qxwgen/download/DownloadFifo.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "qxwgen/QxwgenErrors.h"
#include "qxwgen/hwControl/ThrowingCall.h"

namespace qxwgen {

using tStatus = nQXAPALS100::tStatus;

void DownloadFifo::checkTimeout(std::int32_t timeoutMs) {
    // Deadline::remainingMs gives 0 once the time is up, and that 0 is refused here. The check
    // must come before the casts to unsigned below, where -1 would become a wait of 4294967295 ms.
    if (timeoutMs < 1)
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorWriteWaveformTimeout);
}

void DownloadFifo::restart() {
    throwingCall([&](tStatus& status) { fifo_.restart(status); });
}

void DownloadFifo::applyAndStart() {
    // An unchanged configuration on a started FIFO costs no FIFO call, so this may run before each
    // transfer.
    if (started_ && requested_ == applied_)
        return;
    throwingCall([&](tStatus& status) { fifo_.stop(status); });
    if (requested_.property4Value != applied_.property4Value) {
        throwingCall([&](tStatus& status) {
            fifo_.setPropertyU64(kConfiguredProperty, requested_.property4Value, status);
        });
    }
    // The first start configures even when the depth equals the default in applied_, because only
    // this call sets actualDepth_.
    if (requested_.fifoDepth != applied_.fifoDepth || !started_) {
        throwingCall([&](tStatus& status) { fifo_.configure(requested_.fifoDepth, actualDepth_, status); });
    }
    throwingCall([&](tStatus& status) { fifo_.start(status); });
    // Reached only when no call above threw. After a failure applied_ keeps the old values, so
    // calling again with the same request repeats the setup.
    started_ = true;
    applied_ = requested_;
}

std::uint64_t DownloadFifo::queryFreeSpace(std::uint32_t timeoutMs) {
    std::uint64_t freeElements = 0;
    // Writing zero elements from a null pointer moves no data; the call is made for the free count
    // it returns.
    throwingCall([&](tStatus& status) { fifo_.write(nullptr, 0, timeoutMs, freeElements, status); });
    return freeElements;
}

void DownloadFifo::write(const unsigned char* data, std::uint64_t count, std::int32_t timeoutMs,
                         std::uint64_t& freeElements) {
    checkTimeout(timeoutMs);
    throwingCall([&](tStatus& status) {
        fifo_.write(data, count, static_cast<std::uint32_t>(timeoutMs), freeElements, status);
    });
}

void DownloadFifo::acquireForWriting(unsigned char*& region, std::uint64_t count, std::int32_t timeoutMs,
                                     std::uint64_t& acquired, std::uint64_t& freeElements) {
    checkTimeout(timeoutMs);
    throwingCall([&](tStatus& status) {
        // The FIFO may grant fewer elements than count, so callers must go by `acquired`.
        fifo_.acquireWriteElements(region, count, static_cast<std::uint32_t>(timeoutMs), acquired,
                                   freeElements, status);
    });
}

void DownloadFifo::release(std::uint64_t count) {
    throwingCall([&](tStatus& status) { fifo_.releaseElements(count, status); });
}

}  // namespace qxwgen
