#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "boardInterface/Fifo.h"

namespace qxVelmarQXFgenPlugin {

// The download FIFO of a board without an FPGA session (a simulated board): it takes every write and
// moves no data, and never touches the status. Threads: as qxisl::Fifo.
template <typename T>
class FifoFpgaNoOp final : public qxisl::Fifo<T> {
public:
    using typename qxisl::Fifo<T>::tStatus;

    static constexpr std::uint64_t kMaxDepth = 4096;

    void read(T*, std::uint64_t, std::uint32_t, std::uint64_t&, tStatus&) override {}
    void write(const T*, std::uint64_t, std::uint32_t, std::uint64_t& emptyElementsRemaining,
               tStatus&) override {
        emptyElementsRemaining = depth_;
    }
    void configure(std::uint64_t requestedDepth, std::uint64_t& actualDepth, tStatus&) override {
        depth_ = std::min(requestedDepth, kMaxDepth);
        actualDepth = depth_;
    }
    void restart(tStatus&) override {}
    void start(tStatus&) override {}
    void stop(tStatus&) override {}
    void acquireReadElements(T*&, std::uint64_t, std::uint32_t, std::uint64_t&, std::uint64_t&,
                             tStatus&) override {}
    void acquireWriteElements(T*& elements, std::uint64_t requested, std::uint32_t, std::uint64_t& acquired,
                              std::uint64_t& elementsRemaining, tStatus&) override {
        elements = buffer_.data();
        acquired = std::min(requested, depth_);
        elementsRemaining = depth_ - acquired;
    }
    void unsupportedOperation1(void*, std::uint64_t, std::uint32_t, std::uint64_t&, std::uint64_t&,
                               tStatus&) override {}
    void unsupportedOperation2(void*, std::uint64_t, std::uint32_t, std::uint64_t&, std::uint64_t&,
                               tStatus&) override {}
    void releaseElements(std::uint64_t, tStatus&) override {}
    std::uint32_t getPeerToPeerEndpoint(tStatus&) override { return 0; }
    void setPropertyI32(std::uint32_t, std::int32_t, tStatus&) override {}
    void setPropertyU32(std::uint32_t, std::uint32_t, tStatus&) override {}
    void setPropertyI64(std::uint32_t, std::int64_t, tStatus&) override {}
    void setPropertyU64(std::uint32_t, std::uint64_t, tStatus&) override {}
    void setPropertyPtr(std::uint32_t, void*, tStatus&) override {}
    std::int32_t getPropertyI32(std::uint32_t, tStatus&) override { return 0; }
    std::uint32_t getPropertyU32(std::uint32_t, tStatus&) override { return 0; }
    std::int64_t getPropertyI64(std::uint32_t, tStatus&) override { return 0; }
    std::uint64_t getPropertyU64(std::uint32_t, tStatus&) override { return 0; }
    void* getPropertyPtr(std::uint32_t, tStatus&) override { return nullptr; }
    void commitConfiguration(tStatus&) override {}

private:
    std::uint64_t depth_ = kMaxDepth;
    std::array<T, kMaxDepth> buffer_{};
};

}  // namespace qxVelmarQXFgenPlugin
