#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "boardInterface/NullFifo.h"

namespace qxVelmarQXFgenPlugin {

// The download FIFO of a board without an FPGA session (a simulated board): it takes every write and
// moves no data, and never touches the status. Threads: as qxisl::Fifo.
template <typename T>
class FifoFpgaNoOp final : public qxisl::NullFifo<T> {
public:
    using typename qxisl::NullFifo<T>::tStatus;

    static constexpr std::uint64_t kMaxDepth = 4096;

    void write(const T*, std::uint64_t, std::uint32_t, std::uint64_t& emptyElementsRemaining,
               tStatus&) override {
        emptyElementsRemaining = depth_;
    }
    void configure(std::uint64_t requestedDepth, std::uint64_t& actualDepth, tStatus&) override {
        depth_ = std::min(requestedDepth, kMaxDepth);
        actualDepth = depth_;
    }
    void acquireWriteElements(T*& elements, std::uint64_t requested, std::uint32_t, std::uint64_t& acquired,
                              std::uint64_t& elementsRemaining, tStatus&) override {
        elements = buffer_.data();
        acquired = std::min(requested, depth_);
        elementsRemaining = depth_ - acquired;
    }

private:
    std::uint64_t depth_ = kMaxDepth;
    std::array<T, kMaxDepth> buffer_{};
};

}  // namespace qxVelmarQXFgenPlugin
