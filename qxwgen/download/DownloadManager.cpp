#include "qxwgen/download/DownloadManager.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "foundation/qxerr/Exception.h"
#include "foundation/qxtime/Timeout.h"
#include "qxwgen/QxwgenErrors.h"
#include "qxwgen/hwControl/ThrowingCall.h"

namespace qxwgen {
namespace {

using tStatus = nQXAPALS100::tStatus;

constexpr std::uint64_t kInstructionBytes = 16;

// Padding is written from here, so that a transfer allocates nothing.
constexpr std::size_t kZeroBlockBytes = 8192;
constexpr unsigned char kZeroBlock[kZeroBlockBytes] = {};

[[noreturn]] void refuseParameter(const char* parameter, std::uint64_t value) {
    QXERR_THROW(qxwgen_errors::kErrorInternalSWError, "qxwgen_errors::kErrorInternalSWError",
                [&](qxerr::ElaborationBuilder& b) {
                    b.addUsageString("kUsageTypeParameterName", parameter)
                        .addUsageUInt64("kUsageTypeInvalidValue", value);
                });
}

// Sizes derived from traits that were never received would divide by zero.
std::uint64_t wordBytes(std::uint64_t bits, const char* parameter) {
    const std::uint64_t bytes = bits / 8;
    if (bytes == 0)
        refuseParameter(parameter, bits);
    return bytes;
}

// Checked before the board is told: a block of 0 bytes would never finish the data, and a range beyond
// the wrapper's bytes would be read past the caller's buffer.
void checkRequestAgainstData(const TransferRequest& request, DataWrapperInterface& data) {
    if (request.blockBytes == 0)
        refuseParameter("blockBytes", 0);
    const std::uint64_t available = data.byteSize();
    if (request.sourceOffset > available || request.dataBytes > available - request.sourceOffset) {
        QXERR_THROW(qxwgen_errors::kErrorInternalSWError, "qxwgen_errors::kErrorInternalSWError",
                    [&](qxerr::ElaborationBuilder& b) {
                        b.addUsageString("kUsageTypeParameterName", "dataBytes")
                            .addUsageUInt64("kUsageTypeStartOffset", request.sourceOffset)
                            .addUsageUInt64("kUsageTypeRequestedValue", request.dataBytes)
                            .addUsageUInt64("kUsageTypeMaxValue", available);
                    });
    }
}

}  // namespace

// The time left of one transfer or wait, on the platform timer. A negative timeout has already passed.
class DownloadManager::Deadline {
public:
    explicit Deadline(std::int32_t timeoutMs) {
        timeout_.startMilliseconds(static_cast<std::uint64_t>(std::max<std::int32_t>(timeoutMs, 0)));
    }

    // Whole milliseconds left, 0 once the deadline has passed.
    std::int32_t remainingMs() const {
        const std::uint64_t left =
            qxVelmarQXFgenPlugin::remainingTimeout(timeout_, qxVelmarQXFgenPlugin::nQXAPAL000::kMilliseconds);
        return static_cast<std::int32_t>(
            std::min<std::uint64_t>(left, std::numeric_limits<std::int32_t>::max()));
    }
    bool hasPassed() const { return timeout_.hasExpired(); }

private:
    qxVelmarQXFgenPlugin::nQXAPAL000::tTimeout timeout_;
};

DownloadManager::DownloadManager(CommandControlInterface& commandControl, qxisl::Fifo<unsigned char>& fifo)
    : commandControl_(commandControl), fifo_(fifo) {}

void DownloadManager::setFifoConfiguration(const DownloadFifoConfiguration& config) {
    fifo_.setConfiguration(config);
}

void DownloadManager::startFifo() {
    fifo_.applyAndStart();
}

void DownloadManager::reset() {
    fifo_.restart();
}

void DownloadManager::receiveTraits(const HWTraits& traits) {
    fifo_.receiveTraits(traits);
    traits_ = traits;
}

void DownloadManager::receiveSettings(const GenerationSettings& settings) {
    copySettingsExceptFullFlag(settings_, settings);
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
    const std::uint64_t lead = writePosition % memoryWord;
    const std::uint64_t tail = (memoryWord - (dataBytes + lead) % memoryWord) % memoryWord;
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
    checkRequestAgainstData(request, data);
    const Deadline deadline(timeoutMs);
    waitForTransferDone(deadline.remainingMs());
    throwingCall([&](tStatus& status) { commandControl_.startTransfer(request, status); });
    transferActive_ = true;

    std::uint64_t freeElements = 0;
    if (request.leadingZeroBytes > 0)
        writeZeros(request.leadingZeroBytes, deadline, freeElements);
    else
        freeElements = fifo_.queryFreeSpace(static_cast<std::uint32_t>(deadline.remainingMs()));
    writeData(request, data, deadline, freeElements);
    if (request.trailingZeroBytes > 0)
        writeZeros(request.trailingZeroBytes, deadline, freeElements);

    waitForTransferDone(deadline.remainingMs());
    return 0;
}

void DownloadManager::writeZeros(std::uint64_t count, const Deadline& deadline, std::uint64_t& freeElements) {
    while (count > 0) {
        const std::uint64_t chunk = std::min<std::uint64_t>(count, kZeroBlockBytes);
        fifo_.write(kZeroBlock, chunk, deadline.remainingMs(), freeElements);
        count -= chunk;
    }
}

void DownloadManager::writeData(const TransferRequest& request, DataWrapperInterface& data,
                                const Deadline& deadline, std::uint64_t& freeElements) {
    const std::uint64_t bytesPerSample = std::max<std::uint64_t>(traits_.sampleBits / 8, 1);
    const bool converting = data.needsConversion();
    std::uint64_t position = request.sourceOffset;
    std::uint64_t left = request.dataBytes;
    while (left > 0) {
        // A FIFO without room gives n = 0, which only refreshes its free space.
        std::uint64_t n = std::min({left, request.blockBytes, freeElements - freeElements % bytesPerSample});
        if (converting) {
            unsigned char* region = nullptr;
            std::uint64_t acquired = 0;
            fifo_.acquireForWriting(region, n, deadline.remainingMs(), acquired, freeElements);
            n = acquired;
            try {
                data.convertRange(n, position, region);
            } catch (...) {
                try {
                    fifo_.release(n);
                } catch (...) {  // the conversion's failure is the one to report
                }
                throw;
            }
            fifo_.release(n);
        } else {
            fifo_.write(data.dataPointerAt(position), n, deadline.remainingMs(), freeElements);
        }
        position += n;
        left -= n;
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
    while (!done && !deadline.hasPassed())
        done = queryTransferDone();
    if (!done && !queryTransferDone())
        QXERR_THROW(qxwgen_errors::kErrorWriteWaveformTimeout, "qxwgen_errors::kErrorWriteWaveformTimeout");
    transferActive_ = false;
}

}  // namespace qxwgen
