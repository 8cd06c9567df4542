#pragma once

#include <cstdint>

#include "qxwgen/hwControl/DownloadFifoConfiguration.h"

namespace qxwgen {

// The download path's use of the host-to-board FIFO. Every FIFO call runs on a fresh platform status
// and throws it when it fails. write and acquireForWriting refuse to wait with less than 1 ms left
// (0xBFFA8295). Used in the caller's thread under the driver's session lock.
class DownloadFifoInterface {
public:
    virtual ~DownloadFifoInterface() = default;
    // Stop, then start.
    virtual void restart() = 0;
    // Only records the configuration; applyAndStart applies it.
    virtual void setConfiguration(const DownloadFifoConfiguration& config) = 0;
    // Starts the FIFO, reconfiguring it only where the requested configuration changed.
    virtual void applyAndStart() = 0;
    // Empty elements the FIFO reports.
    virtual std::uint64_t queryFreeSpace(std::uint32_t timeoutMs) = 0;
    virtual void write(const unsigned char* data, std::uint64_t count, std::int32_t timeoutMs,
                       std::uint64_t& freeElements) = 0;
    virtual void acquireForWriting(unsigned char*& region, std::uint64_t count, std::int32_t timeoutMs,
                                   std::uint64_t& acquired, std::uint64_t& freeElements) = 0;
    virtual void release(std::uint64_t count) = 0;
};

}  // namespace qxwgen
