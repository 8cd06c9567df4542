#include "session/StagedSampleCodes.h"

#include <immintrin.h>

#include <algorithm>
#include <optional>

#include "experts/SampleCodeConverters.h"
#include "foundation/qxhtl/PrefetchAhead.h"
#include "session/NormalisedSampleScan.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// Input doubles per block: 32 KiB, so that the range check leaves the block in the first-level cache for
// the conversion.
constexpr std::uint64_t kBlockSamples = 4096;

// Four samples to 32-bit codes whose signed 16-bit saturation is the converters' code (scale, round half
// up, saturate) for every sample in range, and the magnitudes not within the range limit merged into
// `beyond` (a NaN is unordered, so it is out of range). In range, only full scale needs saturating, and
// the pack to 16 bits does it. The scaling by 32768 is exact, so a fused multiply-add gives the same codes.
__attribute__((target("avx2,fma"))) inline __m128i checkedCodesOf(const double* four, __m256d& beyond) {
    const __m256d samples = _mm256_loadu_pd(four);
    const __m256d magnitude =
        _mm256_and_pd(samples, _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF)));
    beyond =
        _mm256_or_pd(beyond, _mm256_cmp_pd(magnitude, _mm256_set1_pd(kNormalisedSampleLimit), _CMP_NLE_UQ));
    const __m256d scaled = _mm256_fmadd_pd(samples, _mm256_set1_pd(32768.0), _mm256_set1_pd(0.5));
    return _mm256_cvttpd_epi32(_mm256_floor_pd(scaled));
}

// Eight consecutive samples to 32-bit codes, in order.
__attribute__((target("avx2,fma"))) inline __m256i checkedCodesOfEight(const double* eight, __m256d& beyond) {
    return _mm256_set_m128i(checkedCodesOf(eight + 4, beyond), checkedCodesOf(eight, beyond));
}

// Eight samples of each of two interleaved channels to 16-bit codes: the first channel's in the low half,
// the second's in the high half.
__attribute__((target("avx2,fma"))) inline __m256i checkedCodesOfEightPairs(const double* sixteen,
                                                                            __m256d& beyond) {
    // Codes of samples 0, 2, 4, 6 (the first channel) to the low half, 1, 3, 5, 7 to the high half; the
    // pack works within 128-bit halves.
    const __m256i byChannel = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
    const __m256i early = _mm256_permutevar8x32_epi32(checkedCodesOfEight(sixteen, beyond), byChannel);
    const __m256i late = _mm256_permutevar8x32_epi32(checkedCodesOfEight(sixteen + 8, beyond), byChannel);
    return _mm256_packs_epi32(early, late);
}

// Range-checks and converts the samples of one or two interleaved channels in one pass, sixteen samples
// of each channel per step, so that every store is a whole 32-byte vector. Answers how many samples per
// channel it has converted, or nothing when one of them is out of range (the codes are then incomplete).
__attribute__((target("avx2,fma"))) std::optional<std::uint64_t> convertWithinRangeAvx2(
    const double* input, std::uint64_t perChannel, std::uint64_t channelCount, std::int16_t* first,
    std::int16_t* second) {
    __m256d beyond = _mm256_setzero_pd();
    std::uint64_t k = 0;
    if (channelCount == 1) {
        for (; k + 16 <= perChannel; k += 16) {
            qxhtl::prefetchAhead(input + k, 16 * sizeof(double));
            // The pack works within 128-bit halves: codes 0-3, 8-11, 4-7, 12-15, put in order after.
            const __m256i packed = _mm256_packs_epi32(checkedCodesOfEight(input + k, beyond),
                                                      checkedCodesOfEight(input + k + 8, beyond));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(first + k),
                                _mm256_permute4x64_epi64(packed, _MM_SHUFFLE(3, 1, 2, 0)));
        }
    } else {
        for (; k + 16 <= perChannel; k += 16) {
            qxhtl::prefetchAhead(input + 2 * k, 32 * sizeof(double));
            const __m256i early = checkedCodesOfEightPairs(input + 2 * k, beyond);
            const __m256i late = checkedCodesOfEightPairs(input + 2 * k + 16, beyond);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(first + k),
                                _mm256_permute2x128_si256(early, late, 0x20));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(second + k),
                                _mm256_permute2x128_si256(early, late, 0x31));
        }
    }
    if (_mm256_movemask_pd(beyond) != 0)
        return std::nullopt;
    return k;
}

// Read once at load; the CPU model is initialised first, as a static initialiser may run before the
// runtime's own.
const bool stagesWithAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("fma") != 0;
}();

}  // namespace

std::uint64_t StagedSampleCodes::stage(const double* samples, std::uint64_t total,
                                       std::uint64_t channelCount) {
    if (total > capacity_) {
        codes_ = std::make_unique_for_overwrite<std::int16_t[]>(total);
        capacity_ = total;
    }
    perChannel_ = total / channelCount;
    const auto channelStart = [&](std::uint64_t channel, std::uint64_t firstSample) {
        return codes_.get() + channel * perChannel_ + firstSample / channelCount;
    };
    const std::uint64_t block = std::max<std::uint64_t>(kBlockSamples / channelCount, 1) * channelCount;
    for (std::uint64_t first = 0; first < total; first += block) {
        const std::uint64_t length = std::min(block, total - first);
        const double* input = samples + first;
        std::uint64_t converted = 0;
        if (stagesWithAvx2 && channelCount <= 2) {
            const std::optional<std::uint64_t> done =
                convertWithinRangeAvx2(input, length / channelCount, channelCount, channelStart(0, first),
                                       channelCount == 2 ? channelStart(1, first) : nullptr);
            if (!done)
                return first + findFirstSampleOutOfRange(input, length);
            converted = *done;
        }
        const std::uint64_t rest = converted * channelCount;
        const std::uint64_t outOfRange = findFirstSampleOutOfRange(input + rest, length - rest);
        if (outOfRange != length - rest)
            return first + rest + outOfRange;
        for (std::uint64_t channel = 0; channel < channelCount; ++channel) {
            convertToQ15DacCodes(input + rest + channel, channelCount, length / channelCount - converted,
                                 channelStart(channel, first) + converted);
        }
    }
    return total;
}

void StagedSampleCodes::release() {
    codes_.reset();
    capacity_ = 0;
    perChannel_ = 0;
}

}  // namespace qxVelmarQXFgenPlugin
