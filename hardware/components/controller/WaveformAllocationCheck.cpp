/*
 * Decides whether waveforms fit the board's memory, comparing sizes in bytes while callers give
 * and receive samples. A request passes the length rules first; then its size, rounded up to whole
 * memory words, is held against the largest free block of the given allocator. The list check
 * repeats this on an allocator of its own, so the caller's memory stays untouched. Sample and word
 * widths divided by 8 serve as divisors, so both traits must be at least 8 bits.
 */
#include "hardware/components/controller/WaveformAllocationCheck.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "qxwgen/hwControl/MemoryBlockManager.h"

namespace qxwgen {
namespace {

// A quantum of 0 takes any length.
void checkWaveformLength(std::uint32_t sampleCount, std::uint32_t minimumLength, std::uint32_t quantum) {
    if (sampleCount == 0)
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorNumSamplesInWaveformMustBeGreaterThanZero);
    if (sampleCount < minimumLength) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorRequestedWaveformLengthIsTooSmall,
                          [&](qxerr::ElaborationBuilder& b) {
                              b.addUsageUInt32("kUsageTypeWaveformLength", sampleCount)
                                  .addUsageUInt32("kUsageTypeMinWaveformLength", minimumLength);
                          });
    }
    if (quantum != 0 && sampleCount % quantum != 0) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorNumSamplesToAllocateIsNotMultipleOfAlignmentQuantum,
                          [&](qxerr::ElaborationBuilder& b) {
                              b.addUsageUInt32("kUsageTypeWaveformLength", sampleCount)
                                  .addUsageUInt32("kUsageTypeAlignmentQuantum", quantum);
                          });
    }
}

}  // namespace

std::uint64_t waveformAllocationBytes(std::uint32_t sampleCount, const HWTraits& traits) {
    // Widened before multiplying, so a large sample count cannot overflow 32 bits.
    const std::uint64_t bytes = std::uint64_t{sampleCount} * (traits.sampleBits / 8);
    const std::uint64_t word = traits.memoryWordBits / 8;
    // Rounds up to a whole word: 5 samples of 16 bits are 10 bytes, and with 64-bit words (10 + 7)
    // / 8 * 8 gives 16.
    return (bytes + word - 1) / word * word;
}

void checkWaveformAllocation(std::uint32_t sampleCount, const HWTraits& traits,
                             MemoryBlockManagerInterface& memory) {
    checkWaveformLength(sampleCount, traits.minimumWaveformLength, traits.alignmentQuantum);
    if (memory.getLargestFreeBlockSize() < waveformAllocationBytes(sampleCount, traits)) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorTotalWaveformSizeExceedAllocatedSizeInFPGA,
                          [&](qxerr::ElaborationBuilder& b) {
                              b.addUsageUInt32("kUsageTypeWaveformLength", sampleCount)
                                  .addUsageUInt64("kUsageTypeLargestAvailMemoryBlock",
                                                  largestFreeBlockSamples(memory, traits));
                          });
    }
}

std::uint64_t largestFreeBlockSamples(MemoryBlockManagerInterface& memory, const HWTraits& traits) {
    return memory.getLargestFreeBlockSize() / (traits.sampleBits / 8);
}

MemoryBlockManager emptyMemory(const HWTraits& traits) {
    return MemoryBlockManager(traits.memorySize, traits.memoryWordBits / 8);
}

void checkWaveformsFitEmptyMemory(const std::vector<std::uint32_t>& sampleCounts, const HWTraits& traits) {
    MemoryBlockManager memory = emptyMemory(traits);
    for (std::size_t k = 0; k < sampleCounts.size(); ++k) {
        try {
            checkWaveformAllocation(sampleCounts[k], traits, memory);
        } catch (qxerr::Exception& refused) {
            // The place is added to the caught exception's own status, and the bare throw passes
            // on that same object, so the original error keeps its code and gains the index,
            // counted from 0.
            qxerr::openTranslatorData(refused.status()).addUsageUInt64("kUsageTypeIndex", k);
            throw;
        }
        // Takes the block so that later lengths meet what is left: with 1024 bytes and 2-byte
        // samples, a first waveform of 300 samples takes 600, and a second of 300 is refused at
        // index 1.
        memory.allocate(waveformAllocationBytes(sampleCounts[k], traits));
    }
}

}  // namespace qxwgen
