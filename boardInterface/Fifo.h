#pragma once

#include <cstdint>

#include "foundation/qxapal/tStatus.h"

namespace qxisl {

// A FIFO of the board's FPGA personality: the path of sample data and sequencer instructions into the
// board. Operations never throw: each takes the caller's platform status last, does nothing (a getter
// answers 0) when it already holds an error, and folds its own failure into it by the precedence rule.
// Counts are elements; timeouts are milliseconds. Threads: the caller's, one at a time per FIFO.
template <typename T>
class Fifo {
public:
    using tStatus = nQXAPALS100::tStatus;

    virtual ~Fifo() = default;

    virtual void read(T* data, std::uint64_t count, std::uint32_t timeout, std::uint64_t& elementsRemaining,
                      tStatus& status) = 0;
    // A count of 0 only reports the room left.
    virtual void write(const T* data, std::uint64_t count, std::uint32_t timeout,
                       std::uint64_t& emptyElementsRemaining, tStatus& status) = 0;
    virtual void configure(std::uint64_t requestedDepth, std::uint64_t& actualDepth, tStatus& status) = 0;
    // Stops, then starts only when the stop succeeded.
    virtual void restart(tStatus& status) = 0;
    virtual void start(tStatus& status) = 0;
    virtual void stop(tStatus& status) = 0;
    virtual void acquireReadElements(T*& elements, std::uint64_t requested, std::uint32_t timeout,
                                     std::uint64_t& acquired, std::uint64_t& elementsRemaining,
                                     tStatus& status) = 0;
    virtual void acquireWriteElements(T*& elements, std::uint64_t requested, std::uint32_t timeout,
                                      std::uint64_t& acquired, std::uint64_t& elementsRemaining,
                                      tStatus& status) = 0;
    // Not offered by the implementations of this system: they answer "not supported".
    virtual void unsupportedOperation1(void* first, std::uint64_t second, std::uint32_t third,
                                       std::uint64_t& fourth, std::uint64_t& fifth, tStatus& status) = 0;
    virtual void unsupportedOperation2(void* first, std::uint64_t second, std::uint32_t third,
                                       std::uint64_t& fourth, std::uint64_t& fifth, tStatus& status) = 0;
    virtual void releaseElements(std::uint64_t elements, tStatus& status) = 0;
    virtual std::uint32_t getPeerToPeerEndpoint(tStatus& status) = 0;
    virtual void setPropertyI32(std::uint32_t property, std::int32_t value, tStatus& status) = 0;
    virtual void setPropertyU32(std::uint32_t property, std::uint32_t value, tStatus& status) = 0;
    virtual void setPropertyI64(std::uint32_t property, std::int64_t value, tStatus& status) = 0;
    virtual void setPropertyU64(std::uint32_t property, std::uint64_t value, tStatus& status) = 0;
    virtual void setPropertyPtr(std::uint32_t property, void* value, tStatus& status) = 0;
    virtual std::int32_t getPropertyI32(std::uint32_t property, tStatus& status) = 0;
    virtual std::uint32_t getPropertyU32(std::uint32_t property, tStatus& status) = 0;
    virtual std::int64_t getPropertyI64(std::uint32_t property, tStatus& status) = 0;
    virtual std::uint64_t getPropertyU64(std::uint32_t property, tStatus& status) = 0;
    virtual void* getPropertyPtr(std::uint32_t property, tStatus& status) = 0;
    virtual void commitConfiguration(tStatus& status) = 0;
};

}  // namespace qxisl
