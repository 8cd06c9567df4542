#pragma once

#include <cstdint>
#include <optional>

#include "boardInterface/Fifo.h"
#include "foundation/qxtime/Timeout.h"
#include "qxwgen/download/DownloadFifo.h"
#include "qxwgen/download/DownloadManagerInterface.h"
#include "qxwgen/hwControl/CommandControlInterface.h"
#include "qxwgen/hwControl/HWTraitReceiverInterface.h"
#include "qxwgen/hwControl/SettingReceiverInterface.h"
#include "qxwgen/hwControl/TransitionableInterface.h"

namespace qxwgen {

// The download path of one generation instance. Unconverted data go from the caller's buffer into
// the FIFO; converting wrappers write straight into FIFO memory acquired for writing, so each byte is
// copied at most once and a transfer allocates nothing. Every write is capped at the request's block
// size and at the FIFO's free space, and a stepwise region at the FIFO's depth. The only waits are the
// FIFO's own timed waits (a stepwise region waits for room in the FIFO's acquisition) and the polling for
// completion, which makes one call per poll and does not sleep.
//
// A transfer that fails leaves transferActive set: the next transfer first waits for the unfinished
// one. A stepwise transfer is ended early by abortTransfer instead, which pays the board what the
// transfer still owes it in zeros, so that the next transfer need not wait. FIFO memory acquired and not
// filled reaches the board as zeros, never as what the FIFO held. As a state participant it only restarts
// the FIFO on reset.
//
// The command control and the FIFO are borrowed and outlive the manager; construction touches
// neither. Used in the caller's thread under the driver's session lock, one transfer at a time.
class DownloadManager : public DownloadManagerInterface,
                        public TransitionableInterface,
                        public HWTraitReceiverInterface,
                        public SettingReceiverInterface {
public:
    DownloadManager(CommandControlInterface& commandControl, qxisl::Fifo<unsigned char>& fifo);

    void setFifoConfiguration(const DownloadFifoConfiguration& config) override;
    void startFifo() override;
    std::int32_t transfer(const TransferRequest& request, DataWrapperInterface& data,
                          std::int32_t timeoutMs) override;
    void beginTransfer(const TransferRequest& request, std::uint64_t availableBytes,
                       std::int32_t timeoutMs) override;
    std::uint64_t stepBytes() override;
    unsigned char* acquireData(std::uint64_t bytes) override;
    void releaseData() override;
    void finishTransfer() override;
    void abortTransfer() override;
    void prepareWaveformTransfer(std::uint64_t dataBytes, std::uint64_t waveformAddress,
                                 std::uint64_t writePosition, std::uint64_t& total,
                                 TransferRequest& request) override;
    void prepareInstructionTransfer(std::uint32_t instructionCount, TransferRequest& request) override;

    void configure(bool) override {}
    void commit() override {}
    void initiate() override {}
    void reset() override;
    void abort() override {}

    void receiveTraits(const HWTraits& traits) override;
    void receiveSettings(const GenerationSettings& settings) override;
    void receiveFullSettings(const GenerationSettings& settings) override { settings_ = settings; }

    bool isTransferActive() const { return transferActive_; }
    const DownloadFifo& fifo() const { return fifo_; }

    // Zero bytes after the last of count items of itemBytes that complete the last download word of
    // downloadWordBytes.
    static std::uint64_t computePaddingBytes(std::uint64_t itemBytes, std::uint64_t count,
                                             std::uint64_t downloadWordBytes);

private:
    // The time left of one transfer or wait, on the platform timer. A negative timeout has already passed.
    class Deadline {
    public:
        explicit Deadline(std::int32_t timeoutMs);
        // Whole milliseconds left, 0 once the deadline has passed.
        std::int32_t remainingMs() const;
        bool hasPassed() const { return timeout_.hasExpired(); }

    private:
        qxVelmarQXFgenPlugin::nQXAPAL000::tTimeout timeout_;
    };

    // The transfer between beginTransfer and finishTransfer.
    struct Progress {
        TransferRequest request;
        std::int32_t timeoutMs = 0;
        Deadline deadline;
        std::uint64_t position = 0;       // caller's byte of the next data byte
        std::uint64_t left = 0;           // data bytes still to write
        std::uint64_t leadingZeros = 0;   // leading zero bytes still to write
        std::uint64_t trailingZeros = 0;  // trailing zero bytes still to write
        std::uint64_t freeElements = 0;   // FIFO room as last reported
        std::uint64_t acquired = 0;       // bytes acquired and not yet released
        unsigned char* region = nullptr;  // where the acquired bytes are
        bool announced = false;           // the board was told of the transfer
    };

    Progress& progress(const char* step);
    void waitForTransferDone(std::int32_t timeoutMs);
    bool queryTransferDone();
    // Writes zeros and counts them off `count` as they go, so that a failure leaves what is still owed.
    void writeZeros(std::uint64_t& count);
    void writeData(DataWrapperInterface& data);
    unsigned char* acquireRegion(std::uint64_t bytes);
    // Zeros the memory acquired and hands it to the board.
    void giveBackRegion();
    // Writes what the announced transfer still owes the board, in zeros, and waits until it has it all.
    void payOwedBytes();
    // bytes rounded down to whole samples.
    std::uint64_t wholeSamples(std::uint64_t bytes) const;
    std::uint64_t memoryWordBytes() const;
    std::uint64_t downloadWordBytes() const;

    CommandControlInterface& commandControl_;
    DownloadFifo fifo_;
    HWTraits traits_{};
    GenerationSettings settings_{};
    bool transferActive_ = false;
    std::optional<Progress> progress_;
};

}  // namespace qxwgen
