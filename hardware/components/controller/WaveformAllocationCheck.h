#pragma once

#include <cstdint>
#include <vector>

#include "qxwgen/hwControl/HWTraits.h"
#include "qxwgen/hwControl/MemoryBlockManagerInterface.h"

namespace qxwgen {

// The board memory a waveform of sampleCount samples takes: whole memory words.
std::uint64_t waveformAllocationBytes(std::uint32_t sampleCount, const HWTraits& traits);

// The refusals of allocating a waveform of sampleCount samples in `memory`: those of its length (none,
// shorter than the board's minimum, not a whole number of its quantum), then
// 0xBFFA82A4 with the length and the largest free block, in samples, when no free block holds it.
void checkWaveformAllocation(std::uint32_t sampleCount, const HWTraits& traits,
                             MemoryBlockManagerInterface& memory);

// The samples of one channel the largest free block of `memory` holds.
std::uint64_t largestFreeBlockSamples(MemoryBlockManagerInterface& memory, const HWTraits& traits);

// The board's memory emptied of every waveform.
MemoryBlockManager emptyMemory(const HWTraits& traits);

// Raises what allocating waveforms of these lengths, in this order, in the board's memory emptied of
// every waveform would raise, the first refused naming its place in the list; changes nothing.
void checkWaveformsFitEmptyMemory(const std::vector<std::uint32_t>& sampleCounts, const HWTraits& traits);

}  // namespace qxwgen
