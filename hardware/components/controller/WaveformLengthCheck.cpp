/*
 * Applies the length rules of a waveform allocation in a fixed order, raising the first one broken
 * and returning silently when all hold. It needs only the numbers passed in, no allocator or
 * board.
 */
#include "hardware/components/controller/WaveformLengthCheck.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace qxwgen {

// Zero has its own test because it would pass the other two when the minimum is 0.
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
    // The test for 0 comes first to keep the remainder from dividing by zero. With a quantum of 4,
    // 10 samples leave 2 and are refused.
    if (quantum != 0 && sampleCount % quantum != 0) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorNumSamplesToAllocateIsNotMultipleOfAlignmentQuantum,
                          [&](qxerr::ElaborationBuilder& b) {
                              b.addUsageUInt32("kUsageTypeWaveformLength", sampleCount)
                                  .addUsageUInt32("kUsageTypeAlignmentQuantum", quantum);
                          });
    }
}

}  // namespace qxwgen
