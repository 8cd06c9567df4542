#pragma once

#include <cstdint>

// Kinds of the resources of an FPGA personality, as the bitfile lookup takes them: the kinds 36 to 71 name
// FIFOs (four groups of nine), every other kind names a register.
namespace qxisl::resourceKinds {

inline constexpr std::uint32_t kFirstFifo = 36;
inline constexpr std::uint32_t kLastFifo = 71;
inline constexpr std::uint32_t kFifoGroupSize = 9;
// The host-to-board FIFO that carries waveform data and sequencer instructions.
inline constexpr std::uint32_t kDownloadFifo = 47;

constexpr bool isFifo(std::uint32_t kind) {
    return kind >= kFirstFifo && kind <= kLastFifo;
}

static_assert((kLastFifo - kFirstFifo + 1) == 4 * kFifoGroupSize);
static_assert(isFifo(kDownloadFifo));

}  // namespace qxisl::resourceKinds
