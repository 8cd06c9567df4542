// The generation library's download-FIFO wrapper (class qxwgen::DownloadFifo); the FPGA-side FIFO it drives
// is made by hardware/qxisl/DownloadFifo.h.
#pragma once

#include <cstdint>

#include "boardInterface/Fifo.h"
#include "qxwgen/download/DownloadFifoInterface.h"
#include "qxwgen/download/TraitsReceiverInterface.h"

namespace qxwgen {

// The download FIFO of one generation instance. It keeps the requested configuration and the one last
// applied, and touches the FIFO's setup only when they differ (or before the first start). The FIFO is
// borrowed from the engine and outlives the wrapper; construction does not touch it.
// Used in the caller's thread under the driver's session lock.
class DownloadFifo : public DownloadFifoInterface, public TraitsReceiverInterface {
public:
    // FIFO property that takes DownloadFifoConfiguration::property4Value.
    static constexpr std::uint32_t kConfiguredProperty = 4;

    explicit DownloadFifo(qxisl::Fifo<unsigned char>& fifo) : fifo_(fifo) {}

    void restart() override;
    void setConfiguration(const DownloadFifoConfiguration& config) override { requested_ = config; }
    void applyAndStart() override;
    std::uint64_t queryFreeSpace(std::uint32_t timeoutMs) override;
    void write(const unsigned char* data, std::uint64_t count, std::int32_t timeoutMs,
               std::uint64_t& freeElements) override;
    void acquireForWriting(unsigned char*& region, std::uint64_t count, std::int32_t timeoutMs,
                           std::uint64_t& acquired, std::uint64_t& freeElements) override;
    void release(std::uint64_t count) override;

    void receiveTraits(const HWTraits& traits) override { traits_ = traits; }

    std::uint64_t actualDepth() const { return actualDepth_; }
    bool isStarted() const { return started_; }

    // Refuses (0xBFFA8295) a wait with less than 1 ms left.
    static void checkTimeout(std::int32_t timeoutMs);

private:
    qxisl::Fifo<unsigned char>& fifo_;
    std::uint64_t actualDepth_ = 0;
    HWTraits traits_{};
    DownloadFifoConfiguration requested_{};
    DownloadFifoConfiguration applied_{};
    bool started_ = false;
};

}  // namespace qxwgen
