#pragma once

#include <cstdint>

namespace qxwgen {

// One channel's waveform write, fed by its caller step by step: each step fills FIFO memory the write
// hands out, so that one pass over an interleaved buffer can feed every channel. Dropping a write that
// has not finished ends its transfer, so that the next write need not wait for it: the FIFO memory it
// holds and the data it still owes reach the board as zeros, within a time-out as long as the write's,
// and the waveform's write position stays where it was.
class StepwiseWriteInterface {
public:
    virtual ~StepwiseWriteInterface() = default;
    virtual std::uint64_t bytesLeft() = 0;
    // The most bytes one step may take: no more than the FIFO holds, so that a step never waits for room
    // that cannot exist.
    virtual std::uint64_t stepBytes() = 0;
    // FIFO memory for exactly the next `bytes` bytes (at most stepBytes() and bytesLeft()); waits in the
    // FIFO, within the write's time-out, for room.
    virtual unsigned char* acquire(std::uint64_t bytes) = 0;
    // Hands the memory acquired last, filled, to the board.
    virtual void release() = 0;
    // Once every byte is written: waits until the board has taken them and moves the waveform's write
    // position past them.
    virtual void finish() = 0;
};

}  // namespace qxwgen
