#include "session/NormalisedSampleScan.h"

#ifndef __SSE2__
#error "The sample scan needs SSE2."
#endif
#include <emmintrin.h>

namespace qxVelmarQXFgenPlugin {
namespace {

// Samples per block whose comparisons are merged before one branch.
constexpr std::uint64_t kScanBlock = 64;

bool isOutOfRange(double sample) {
    return sample > kNormalisedSampleLimit || sample < -kNormalisedSampleLimit;
}

std::uint64_t firstOutOfRangeOneByOne(const double* samples, std::uint64_t first, std::uint64_t end) {
    for (std::uint64_t k = first; k < end; ++k) {
        if (isOutOfRange(samples[k]))
            return k;
    }
    return end;
}

bool blockHasOutOfRange(const double* block) {
    const __m128d upper = _mm_set1_pd(kNormalisedSampleLimit);
    const __m128d lower = _mm_set1_pd(-kNormalisedSampleLimit);
    __m128d above = _mm_setzero_pd();
    __m128d below = _mm_setzero_pd();
    for (std::uint64_t k = 0; k < kScanBlock; k += 4) {
        const __m128d first = _mm_loadu_pd(block + k);
        const __m128d second = _mm_loadu_pd(block + k + 2);
        above = _mm_or_pd(above, _mm_or_pd(_mm_cmpgt_pd(first, upper), _mm_cmpgt_pd(second, upper)));
        below = _mm_or_pd(below, _mm_or_pd(_mm_cmplt_pd(first, lower), _mm_cmplt_pd(second, lower)));
    }
    return _mm_movemask_pd(_mm_or_pd(above, below)) != 0;
}

}  // namespace

std::uint64_t findFirstSampleOutOfRange(const double* samples, std::uint64_t count) {
    std::uint64_t k = 0;
    for (; k + kScanBlock <= count; k += kScanBlock) {
        if (blockHasOutOfRange(samples + k))
            return firstOutOfRangeOneByOne(samples, k, k + kScanBlock);
    }
    return firstOutOfRangeOneByOne(samples, k, count);
}

}  // namespace qxVelmarQXFgenPlugin
