#pragma once

#include <cstdint>

namespace qxwgen {

// The map of one generation instance's onboard waveform memory. Addresses are byte offsets from the
// start of waveform memory; callers pass sizes already rounded up to the quantum.
class MemoryBlockManagerInterface {
public:
    virtual ~MemoryBlockManagerInterface() = default;
    virtual std::uint64_t getLargestFreeBlockSize() = 0;
    virtual std::uint32_t getQuantum() = 0;
    // Address of a block of size bytes; refused (0xBFFA82A4) when no free block is large enough or
    // size is 0.
    virtual std::uint64_t allocate(std::uint64_t size) = 0;
    // Returns an allocated block to the free blocks; refused (0xBFFA82A4) for an address that is not
    // allocated.
    virtual void free(std::uint64_t address) = 0;
    // Back to the state after construction.
    virtual void reset() = 0;
};

}  // namespace qxwgen
