#pragma once

#include <cstdint>

#include "boardInterface/Fifo.h"

namespace qxisl {

// A FIFO of an open FPGA session, driven through the FPGA interface library: each operation is one call
// on (session, fifo) with its own arguments after them, whose code is set into the caller's status with
// this component and the call's location. It owns neither the session nor the FIFO's state: it must not
// outlive the session, and destroying it neither stops the FIFO nor touches the session.
// Only FifoFpgaHw<unsigned char> is built. Threads: as Fifo.
template <typename T>
class FifoFpgaHw final : public Fifo<T> {
public:
    using typename Fifo<T>::tStatus;

    FifoFpgaHw(std::uint32_t session, std::uint32_t fifo) : session_(session), fifo_(fifo) {}

    std::uint32_t session() const { return session_; }
    std::uint32_t fifo() const { return fifo_; }

    void read(T* data, std::uint64_t count, std::uint32_t timeout, std::uint64_t& elementsRemaining,
              tStatus& status) override;
    void write(const T* data, std::uint64_t count, std::uint32_t timeout,
               std::uint64_t& emptyElementsRemaining, tStatus& status) override;
    void configure(std::uint64_t requestedDepth, std::uint64_t& actualDepth, tStatus& status) override;
    void restart(tStatus& status) override;
    void start(tStatus& status) override;
    void stop(tStatus& status) override;
    void acquireReadElements(T*& elements, std::uint64_t requested, std::uint32_t timeout,
                             std::uint64_t& acquired, std::uint64_t& elementsRemaining,
                             tStatus& status) override;
    void acquireWriteElements(T*& elements, std::uint64_t requested, std::uint32_t timeout,
                              std::uint64_t& acquired, std::uint64_t& elementsRemaining,
                              tStatus& status) override;
    void unsupportedOperation1(void* first, std::uint64_t second, std::uint32_t third, std::uint64_t& fourth,
                               std::uint64_t& fifth, tStatus& status) override;
    void unsupportedOperation2(void* first, std::uint64_t second, std::uint32_t third, std::uint64_t& fourth,
                               std::uint64_t& fifth, tStatus& status) override;
    void releaseElements(std::uint64_t elements, tStatus& status) override;
    std::uint32_t getPeerToPeerEndpoint(tStatus& status) override;
    void setPropertyI32(std::uint32_t property, std::int32_t value, tStatus& status) override;
    void setPropertyU32(std::uint32_t property, std::uint32_t value, tStatus& status) override;
    void setPropertyI64(std::uint32_t property, std::int64_t value, tStatus& status) override;
    void setPropertyU64(std::uint32_t property, std::uint64_t value, tStatus& status) override;
    void setPropertyPtr(std::uint32_t property, void* value, tStatus& status) override;
    std::int32_t getPropertyI32(std::uint32_t property, tStatus& status) override;
    std::uint32_t getPropertyU32(std::uint32_t property, tStatus& status) override;
    std::int64_t getPropertyI64(std::uint32_t property, tStatus& status) override;
    std::uint64_t getPropertyU64(std::uint32_t property, tStatus& status) override;
    void* getPropertyPtr(std::uint32_t property, tStatus& status) override;
    void commitConfiguration(tStatus& status) override;

private:
    std::uint32_t session_;
    std::uint32_t fifo_;
};

extern template class FifoFpgaHw<unsigned char>;

}  // namespace qxisl
