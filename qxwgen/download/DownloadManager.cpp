/*
 * Sends waveform samples or sequencer instructions to the board through the download FIFO:
 * announce the transfer, write leading zeros, data and trailing zeros, then wait for the board. A
 * prepare method computes padding and word counts; transfer then runs all steps, or a caller goes
 * from beginTransfer through acquireData and releaseData to finishTransfer, with abortTransfer to
 * end early. progress_ holds what the current transfer still owes and the deadline its waits
 * share. transferActive_ outlives it, so an unfinished transfer is waited for before the next is
 * announced. The prepare methods need the traits first, for the word sizes.
 */
#include "qxwgen/download/DownloadManager.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxtime/Timeout.h"
#include "qxwgen/QxwgenErrors.h"
#include "qxwgen/hwControl/ThrowingCall.h"

namespace qxwgen {
namespace {

using tStatus = nQXAPALS100::tStatus;

// 128 bits, the width by which prepareInstructionTransfer divides the download word.
constexpr std::uint64_t kInstructionBytes = 16;

// Padding is written from here, so that a transfer allocates nothing.
constexpr std::size_t kZeroBlockBytes = 8192;
constexpr unsigned char kZeroBlock[kZeroBlockBytes] = {};

[[noreturn]] void refuseParameter(const char* parameter, std::uint64_t value) {
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInternalSWError, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageString("kUsageTypeParameterName", parameter)
            .addUsageUInt64("kUsageTypeInvalidValue", value);
    });
}

[[noreturn]] void refuseBeyondDepth(std::uint64_t bytes, std::uint64_t depth) {
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInternalSWError, [&](qxerr::ElaborationBuilder& b) {
        b.addComment("The FIFO cannot hold the bytes asked of it at once.")
            .addUsageString("kUsageTypeParameterName", "bytes")
            .addUsageUInt64("kUsageTypeRequestedValue", bytes)
            .addUsageUInt64("kUsageTypeMaxValue", depth);
    });
}

// Sizes derived from traits that were never received would divide by zero.
std::uint64_t wordBytes(std::uint64_t bits, const char* parameter) {
    // Anything below 8 bits also rounds down to 0 bytes and is refused.
    const std::uint64_t bytes = bits / 8;
    if (bytes == 0)
        refuseParameter(parameter, bits);
    return bytes;
}

// Checked before the board is told: a block of 0 bytes would never finish the data, and a range beyond
// the caller's bytes would be read past the caller's buffer.
void checkRequestAgainstData(const TransferRequest& request, std::uint64_t available) {
    if (request.blockBytes == 0)
        refuseParameter("blockBytes", 0);
    // The offset is compared first so that the subtraction cannot wrap below zero. With 100 bytes
    // available and an offset of 40, a request for 70 is refused because only 60 remain.
    if (request.sourceOffset > available || request.dataBytes > available - request.sourceOffset) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInternalSWError, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageString("kUsageTypeParameterName", "dataBytes")
                .addUsageUInt64("kUsageTypeStartOffset", request.sourceOffset)
                .addUsageUInt64("kUsageTypeRequestedValue", request.dataBytes)
                .addUsageUInt64("kUsageTypeMaxValue", available);
        });
    }
}

// What a transfer ended early still owes the board: as many zero bytes as are asked for, written straight
// into FIFO memory.
class OwedZeros final : public DataWrapperInterface {
public:
    // The sizes have no real limit: writeData stops when the transfer's own count of bytes left
    // reaches 0, and it takes the converting path, so dataPointerAt is not called.
    std::uint64_t elementCount() override { return std::numeric_limits<std::uint64_t>::max(); }
    bool needsConversion() override { return true; }
    const unsigned char* dataPointerAt(std::uint64_t) override { return nullptr; }
    void convertRange(std::uint64_t byteCount, std::uint64_t, unsigned char* destination) override {
        std::fill_n(destination, byteCount, 0);
    }
    std::uint64_t byteSize() override { return std::numeric_limits<std::uint64_t>::max(); }
};

}  // namespace

DownloadManager::Deadline::Deadline(std::int32_t timeoutMs) {
    // A negative time-out counts as 0; cast directly to unsigned it would become an almost endless
    // wait.
    timeout_.startMilliseconds(static_cast<std::uint64_t>(std::max<std::int32_t>(timeoutMs, 0)));
}

std::int32_t DownloadManager::Deadline::remainingMs() const {
    const std::uint64_t left =
        qxVelmarQXFgenPlugin::remainingTimeout(timeout_, qxVelmarQXFgenPlugin::nQXAPAL000::kMilliseconds);
    // Capped at 2147483647, since a larger value would not fit the signed result.
    return static_cast<std::int32_t>(std::min<std::uint64_t>(left, std::numeric_limits<std::int32_t>::max()));
}

DownloadManager::DownloadManager(CommandControlInterface& commandControl, qxisl::Fifo<unsigned char>& fifo)
    : commandControl_(commandControl), fifo_(fifo) {}

void DownloadManager::setFifoConfiguration(const DownloadFifoConfiguration& config) {
    fifo_.setConfiguration(config);
}

void DownloadManager::startFifo() {
    fifo_.applyAndStart();
}

void DownloadManager::reset() {
    // Restarts only the FIFO. progress_ and transferActive_ stay as they are, so the next transfer
    // still waits for one the board has not reported done.
    fifo_.restart();
}

void DownloadManager::receiveTraits(const HWTraits& traits) {
    fifo_.receiveTraits(traits);
    traits_ = traits;
}

void DownloadManager::receiveSettings(const GenerationSettings& settings) {
    copySettingsExceptFullFlag(settings_, settings);
}

std::uint64_t DownloadManager::wholeSamples(std::uint64_t bytes) const {
    // The minimum of 1 avoids a division by zero before traits arrive. With 16-bit samples, 7
    // bytes become 6.
    const std::uint64_t bytesPerSample = std::max<std::uint64_t>(traits_.sampleBits / 8, 1);
    return bytes - bytes % bytesPerSample;
}

std::uint64_t DownloadManager::memoryWordBytes() const {
    return wordBytes(traits_.memoryWordBits, "memoryWordBits");
}

std::uint64_t DownloadManager::downloadWordBytes() const {
    return wordBytes(traits_.downloadWordBits, "downloadWordBits");
}

void DownloadManager::prepareWaveformTransfer(std::uint64_t dataBytes, std::uint64_t waveformAddress,
                                              std::uint64_t writePosition, std::uint64_t& total,
                                              TransferRequest& request) {
    const std::uint64_t memoryWord = memoryWordBytes();
    const std::uint64_t downloadWord = downloadWordBytes();
    // The padding widens the write to whole memory words. With 64-byte memory words, a write
    // position of 80 and 100 data bytes, lead is 16 and tail is 12, so 128 bytes go out, starting
    // at offset 64 of the waveform. dataBytes, sourceOffset and blockBytes of the request are left
    // to the caller.
    const std::uint64_t lead = writePosition % memoryWord;
    const std::uint64_t tail = (memoryWord - (dataBytes + lead) % memoryWord) % memoryWord;
    // Adds to what the caller passed in, and the request's totalBytes and wordCount are taken from
    // that running sum.
    total += dataBytes + lead + tail;
    request.memoryAddress = waveformAddress + writePosition - lead;
    request.isWaveformData = 1;
    request.leadingPadBytes = request.leadingZeroBytes = lead;
    request.trailingPadBytes = request.trailingZeroBytes = tail;
    request.totalBytes = total;
    request.wordCount = static_cast<std::uint32_t>(total / downloadWord);
}

std::uint64_t DownloadManager::computePaddingBytes(std::uint64_t itemBytes, std::uint64_t count,
                                                   std::uint64_t downloadWordBytes) {
    if (itemBytes >= downloadWordBytes) {
        const std::uint64_t rest = itemBytes % downloadWordBytes;
        return rest != 0 ? downloadWordBytes - rest : 0;
    }
    // Several items share one download word here. Five 16-byte items in 64-byte words leave one
    // item over, so 64 - 16 = 48 bytes fill the last word.
    const std::uint64_t itemsLeftOver = count % (downloadWordBytes / itemBytes);
    return itemsLeftOver != 0 ? downloadWordBytes - itemBytes * itemsLeftOver : downloadWordBytes % itemBytes;
}

void DownloadManager::prepareInstructionTransfer(std::uint32_t instructionCount, TransferRequest& request) {
    const std::uint64_t downloadWord = downloadWordBytes();
    const std::uint64_t pad = computePaddingBytes(kInstructionBytes, instructionCount, downloadWord);
    if (downloadWord <= kInstructionBytes) {
        const std::uint64_t wordsPerInstruction = (kInstructionBytes + downloadWord - 1) / downloadWord;
        request.wordCount = static_cast<std::uint32_t>(instructionCount * wordsPerInstruction);
    } else {
        // A pad of at least one instruction means the last word is only partly filled and counts
        // as one more. With 512-bit words, 5 instructions give 5 / 4 = 1 word plus 1, and 80 data
        // bytes plus a pad of 48 make those 128 bytes. The divisor is at least 1, because this
        // branch needs a word longer than 16 bytes.
        request.wordCount =
            instructionCount / (traits_.downloadWordBits / 128) + (pad >= kInstructionBytes ? 1 : 0);
    }
    request.instructionCount = instructionCount;
    request.dataBytes =
        static_cast<std::uint32_t>(instructionCount * static_cast<std::uint32_t>(kInstructionBytes));
    request.trailingZeroBytes = pad;
    request.memoryAddress = 0;
    request.isWaveformData = 0;
    request.leadingPadBytes = 0;
    request.trailingPadBytes = 0;
    request.totalBytes = 0;
    request.sourceOffset = 0;
    request.leadingZeroBytes = 0;
}

std::int32_t DownloadManager::transfer(const TransferRequest& request, DataWrapperInterface& data,
                                       std::int32_t timeoutMs) {
    try {
        beginTransfer(request, data.byteSize(), timeoutMs);
        writeData(data);
        finishTransfer();
    } catch (...) {
        // The board may still wait for this transfer's rest, which the next transfer waits out; what it
        // reached is forgotten, so that no later abortTransfer pays for it.
        progress_.reset();
        throw;
    }
    return 0;
}

void DownloadManager::beginTransfer(const TransferRequest& request, std::uint64_t availableBytes,
                                    std::int32_t timeoutMs) {
    checkRequestAgainstData(request, availableBytes);
    // A region still held from an earlier transfer must go back now, since the new Progress would
    // forget it.
    if (progress_ && progress_->acquired > 0)
        giveBackRegion();
    progress_.reset();
    Progress& now =
        progress_.emplace(Progress{request, timeoutMs, Deadline(timeoutMs), request.sourceOffset,
                                   request.dataBytes, request.leadingZeroBytes, request.trailingZeroBytes});
    // The board must be done with the previous transfer before it is told of a new one. This wait
    // already uses up the new transfer's time.
    waitForTransferDone(now.deadline.remainingMs());
    throwingCall([&](tStatus& status) { commandControl_.startTransfer(request, status); });
    transferActive_ = true;
    // Set only once the board has accepted the start; before that, abortTransfer owes it no bytes.
    now.announced = true;
    // Writing the leading zeros also brings back the free space, so a separate query is needed
    // only without them.
    if (now.leadingZeros > 0)
        writeZeros(now.leadingZeros);
    else
        now.freeElements = fifo_.queryFreeSpace(static_cast<std::uint32_t>(now.deadline.remainingMs()));
}

void DownloadManager::finishTransfer() {
    Progress& now = progress("finishTransfer");
    // Unsent data or an unreleased region would put the trailing zeros in the wrong place, so both
    // are refused.
    if (now.left > 0 || now.acquired > 0)
        refuseParameter("dataBytes", now.left + now.acquired);
    writeZeros(now.trailingZeros);
    waitForTransferDone(now.deadline.remainingMs());
    progress_.reset();
}

void DownloadManager::abortTransfer() {
    if (!progress_)
        return;
    try {
        // The held region goes out as zeros and is taken off `left`, so payOwedBytes sends only
        // the rest. Of 100 bytes left with 40 acquired, it still owes 60.
        if (progress_->acquired > 0)
            giveBackRegion();
        if (progress_->announced)
            payOwedBytes();
    } catch (...) {
        progress_.reset();
        throw;
    }
    progress_.reset();
}

// The ending has a time-out of its own, as long as the transfer's: a transfer whose time ran out elsewhere
// (a lock step waits on several FIFOs) is still ended where this FIFO takes the bytes.
void DownloadManager::payOwedBytes() {
    Progress& now = *progress_;
    now.deadline = Deadline(now.timeoutMs);
    // The zero counts shrink as they are written, so padding that was partly sent before the abort
    // is continued, not repeated.
    writeZeros(now.leadingZeros);
    OwedZeros zeros;
    writeData(zeros);
    writeZeros(now.trailingZeros);
    waitForTransferDone(now.deadline.remainingMs());
}

DownloadManager::Progress& DownloadManager::progress(const char* step) {
    // The step's name goes into the error as the parameter name, which shows which call came
    // outside a transfer.
    if (!progress_)
        refuseParameter(step, 0);
    return *progress_;
}

std::uint64_t DownloadManager::stepBytes() {
    const Progress& now = progress("stepBytes");
    // With a block of 4096 bytes, a FIFO depth of 1023 and 16-bit samples, a step is 1022 bytes.
    return wholeSamples(std::min(now.request.blockBytes, fifo_.actualDepth()));
}

// The FIFO's own acquisition waits for room within the time left; more than the FIFO holds would never
// fit, so it is refused before the FIFO is asked.
unsigned char* DownloadManager::acquireData(std::uint64_t bytes) {
    Progress& now = progress("acquireData");
    // One region may be held at a time, and it must stay within the remaining data and one block.
    if (bytes == 0 || bytes > now.left || bytes > now.request.blockBytes || now.acquired > 0)
        refuseParameter("bytes", bytes);
    if (bytes > fifo_.actualDepth())
        refuseBeyondDepth(bytes, fifo_.actualDepth());
    unsigned char* region = acquireRegion(bytes);
    // The caller fills `bytes` bytes: a shorter region would be overrun.
    if (now.acquired != bytes) {
        // Saved first, because giving the region back sets now.acquired to 0.
        const std::uint64_t granted = now.acquired;
        giveBackRegion();
        refuseParameter("acquired", granted);
    }
    return region;
}

unsigned char* DownloadManager::acquireRegion(std::uint64_t bytes) {
    Progress& now = *progress_;
    unsigned char* region = nullptr;
    std::uint64_t acquired = 0;
    fifo_.acquireForWriting(region, bytes, now.deadline.remainingMs(), acquired, now.freeElements);
    // Recorded only after the FIFO call succeeded, so a failed acquisition leaves nothing to give
    // back.
    now.acquired = acquired;
    now.region = region;
    return region;
}

void DownloadManager::giveBackRegion() {
    Progress& now = *progress_;
    // Cleared first so that leftover memory contents do not reach the board as data.
    std::fill_n(now.region, now.acquired, 0);
    releaseData();
}

void DownloadManager::releaseData() {
    Progress& now = progress("releaseData");
    const std::uint64_t bytes = now.acquired;
    // Cleared before the FIFO call, so that if the release throws, later cleanup does not release
    // the same bytes twice.
    now.acquired = 0;
    fifo_.release(bytes);
    now.position += bytes;
    now.left -= bytes;
}

void DownloadManager::writeZeros(std::uint64_t& count) {
    Progress& now = *progress_;
    while (count > 0) {
        const std::uint64_t chunk = std::min<std::uint64_t>(count, kZeroBlockBytes);
        fifo_.write(kZeroBlock, chunk, now.deadline.remainingMs(), now.freeElements);
        // Reduced only after the write succeeded, which keeps the caller's count equal to what is
        // still owed. A count of 20000 goes out as 8192, 8192 and 3616.
        count -= chunk;
    }
}

void DownloadManager::writeData(DataWrapperInterface& data) {
    Progress& now = *progress_;
    const bool converting = data.needsConversion();
    while (now.left > 0) {
        // A FIFO without room gives n = 0, which only refreshes its free space.
        const std::uint64_t n = std::min({now.left, now.request.blockBytes, wholeSamples(now.freeElements)});
        if (!converting) {
            fifo_.write(data.dataPointerAt(now.position), n, now.deadline.remainingMs(), now.freeElements);
            now.position += n;
            now.left -= n;
            continue;
        }
        unsigned char* region = acquireRegion(n);
        try {
            // Converts now.acquired bytes, not n, because the FIFO may have granted a shorter
            // region; the loop fetches the rest.
            data.convertRange(now.acquired, now.position, region);
        } catch (...) {
            try {
                // The region must be returned even when the conversion fails, or it would stay
                // acquired.
                giveBackRegion();
            } catch (...) {  // the conversion's failure is the one to report
            }
            throw;
        }
        releaseData();
    }
}

bool DownloadManager::queryTransferDone() {
    bool done = false;
    throwingCall([&](tStatus& status) { commandControl_.queryTransferDone(done, status); });
    return done;
}

void DownloadManager::waitForTransferDone(std::int32_t timeoutMs) {
    if (!transferActive_)
        return;
    const Deadline deadline(timeoutMs);
    bool done = queryTransferDone();
    // Polls without sleeping, so the calling thread is busy until the board is done or the time is
    // up.
    while (!done && !deadline.hasPassed())
        done = queryTransferDone();
    // One more query after the deadline catches a transfer that finished between the last poll and
    // the time check. On a time-out transferActive_ stays true, so the next transfer waits for
    // this one again.
    if (!done && !queryTransferDone())
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorWriteWaveformTimeout);
    transferActive_ = false;
}

}  // namespace qxwgen
