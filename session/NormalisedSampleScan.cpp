/*
 * Finds the first sample outside the normalised range and raises the error that reports such a
 * sample. The search tests whole blocks with SSE2 and goes sample by sample only through a block
 * known to hold a bad one, or through the tail shorter than a block.
 */
#include "session/NormalisedSampleScan.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

#ifndef __SSE2__
#error "The sample scan needs SSE2."
#endif
#include <emmintrin.h>

namespace qxVelmarQXFgenPlugin {
namespace {

// Samples per block whose comparisons are merged before one branch.
constexpr std::uint64_t kScanBlock = 64;

// Negating the whole condition matters: comparisons with a NaN are false, so a NaN counts as out
// of range, as in the block test.
bool isOutOfRange(double sample) {
    return !(sample <= kNormalisedSampleLimit && sample >= -kNormalisedSampleLimit);
}

std::uint64_t firstOutOfRangeOneByOne(const double* samples, std::uint64_t first, std::uint64_t end) {
    for (std::uint64_t k = first; k < end; ++k) {
        if (isOutOfRange(samples[k]))
            return k;
    }
    return end;
}

// A sample is out of range when its magnitude is not within the limit; clearing the sign bit keeps a NaN a
// NaN, which is not within it either.
bool blockHasOutOfRange(const double* block) {
    const __m128d magnitudeMask = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    const __m128d limit = _mm_set1_pd(kNormalisedSampleLimit);
    __m128d beyond = _mm_setzero_pd();
    for (std::uint64_t k = 0; k < kScanBlock; k += 8) {
        const __m128d a = _mm_and_pd(_mm_loadu_pd(block + k), magnitudeMask);
        const __m128d b = _mm_and_pd(_mm_loadu_pd(block + k + 2), magnitudeMask);
        const __m128d c = _mm_and_pd(_mm_loadu_pd(block + k + 4), magnitudeMask);
        const __m128d d = _mm_and_pd(_mm_loadu_pd(block + k + 6), magnitudeMask);
        // The not-less-or-equal comparison is also true for a NaN; a greater-than comparison would
        // miss it.
        beyond = _mm_or_pd(beyond, _mm_or_pd(_mm_or_pd(_mm_cmpnle_pd(a, limit), _mm_cmpnle_pd(b, limit)),
                                             _mm_or_pd(_mm_cmpnle_pd(c, limit), _mm_cmpnle_pd(d, limit))));
    }
    return _mm_movemask_pd(beyond) != 0;
}

}  // namespace

// Returns count when every sample is in range. For 130 samples, blocks start at 0 and 64, and
// samples 128 and 129 are tested singly.
std::uint64_t findFirstSampleOutOfRange(const double* samples, std::uint64_t count) {
    std::uint64_t k = 0;
    for (; k + kScanBlock <= count; k += kScanBlock) {
        // The block test tells only that a bad sample exists, so the block is scanned again for
        // its index.
        if (blockHasOutOfRange(samples + k))
            return firstOutOfRangeOneByOne(samples, k, k + kScanBlock);
    }
    return firstOutOfRangeOneByOne(samples, k, count);
}

void throwSampleOutOfRange(double value, std::uint64_t index) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_ivierrors, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageDouble("kUsageTypeInvalidValue", value)
            .addUsageDouble("kUsageTypeMaxValue", 1.0)
            .addUsageDouble("kUsageTypeMinValue", -1.0)
            .addUsageInt32("kUsageTypeIndex", static_cast<std::int32_t>(index));
    });
}

}  // namespace qxVelmarQXFgenPlugin
