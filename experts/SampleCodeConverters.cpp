#include "experts/SampleCodeConverters.h"

#ifndef __SSE2__
#error "The sample converters need SSE2."
#endif
#include <emmintrin.h>
#include <immintrin.h>
#include <smmintrin.h>

#include <cstring>

#include "foundation/qxhtl/PrefetchAhead.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// Clamping the scaled sample to the code range before flooring gives the codes of the range rule: inside
// the range the scaled value is already within [-32768.5, 32767.5] and floor lands on the same code;
// outside it saturates. Floor is the truncation, less one where truncation moved a negative value up.
// The scaling by 32768 is exact, so a fused multiply-add could not change a code either.
inline __m128i codesOf(__m128d samples) {
    const __m128d scaled = _mm_add_pd(_mm_mul_pd(samples, _mm_set1_pd(32768.0)), _mm_set1_pd(0.5));
    // With a NaN first operand max answers its second: NaN becomes the lowest code.
    const __m128d clamped = _mm_min_pd(_mm_max_pd(scaled, _mm_set1_pd(-32768.0)), _mm_set1_pd(32767.0));
    const __m128i truncated = _mm_cvttpd_epi32(clamped);
    const __m128d movedUp = _mm_cmpgt_pd(_mm_cvtepi32_pd(truncated), clamped);
    // The low halves of the two 64-bit masks (0 or -1) go next to the two 32-bit results.
    const __m128i minusOne = _mm_shuffle_epi32(_mm_castpd_si128(movedUp), _MM_SHUFFLE(3, 3, 2, 0));
    return _mm_add_epi32(truncated, minusOne);
}

// The same codes where SSE4.1 rounds down in one step.
__attribute__((target("sse4.1"))) inline __m128i codesOfRoundingDown(__m128d samples) {
    const __m128d scaled = _mm_add_pd(_mm_mul_pd(samples, _mm_set1_pd(32768.0)), _mm_set1_pd(0.5));
    const __m128d clamped = _mm_min_pd(_mm_max_pd(scaled, _mm_set1_pd(-32768.0)), _mm_set1_pd(32767.0));
    return _mm_cvttpd_epi32(_mm_floor_pd(clamped));
}

template <bool Contiguous>
inline __m128d loadPair(const double* first, std::size_t stride) {
    if constexpr (Contiguous)
        return _mm_loadu_pd(first);
    else
        return _mm_loadh_pd(_mm_load_sd(first), first + stride);
}

// Four samples to four codes in the 32-bit lanes.
template <bool Contiguous>
inline __m128i quadOf(const double* first, std::size_t stride) {
    const __m128i low = codesOf(loadPair<Contiguous>(first, stride));
    const __m128i high = codesOf(loadPair<Contiguous>(first + 2 * stride, stride));
    return _mm_unpacklo_epi64(low, high);
}

inline void storeOctet(__m128i low, __m128i high, std::int16_t* out) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packs_epi32(low, high));
}

inline void storeOctet(__m128i low, __m128i high, std::uint32_t* out) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), low);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), high);
}

template <bool Contiguous>
__attribute__((target("sse4.1"))) inline __m128i quadOfRoundingDown(const double* first, std::size_t stride) {
    const __m128i low = codesOfRoundingDown(loadPair<Contiguous>(first, stride));
    const __m128i high = codesOfRoundingDown(loadPair<Contiguous>(first + 2 * stride, stride));
    return _mm_unpacklo_epi64(low, high);
}

template <bool Contiguous, typename Code>
__attribute__((target("sse4.1"))) void convertBlockRoundingDown(const double* samples, std::size_t stride,
                                                                std::size_t count, Code* codes) {
    std::size_t k = 0;
    for (; k + 8 <= count; k += 8) {
        const double* first = samples + k * stride;
        storeOctet(quadOfRoundingDown<Contiguous>(first, stride),
                   quadOfRoundingDown<Contiguous>(first + 4 * stride, stride), codes + k);
    }
    for (; k < count; ++k)
        codes[k] = static_cast<Code>(convertToQ15DacCode(samples + k * stride));
}

template <bool Contiguous, typename Code>
void convertBlock(const double* samples, std::size_t stride, std::size_t count, Code* codes) {
    std::size_t k = 0;
    for (; k + 8 <= count; k += 8) {
        const double* first = samples + k * stride;
        storeOctet(quadOf<Contiguous>(first, stride), quadOf<Contiguous>(first + 4 * stride, stride),
                   codes + k);
    }
    for (; k < count; ++k)
        codes[k] = static_cast<Code>(convertToQ15DacCode(samples + k * stride));
}

// Read once at load; the CPU model is initialised first, as a static initialiser may run before the
// runtime's own.
const bool roundsDownInOneStep = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse4.1") != 0;
}();

template <typename Code>
void convertAll(const double* samples, std::size_t stride, std::size_t count, Code* codes) {
    if (roundsDownInOneStep && stride == 1)
        convertBlockRoundingDown<true>(samples, stride, count, codes);
    else if (roundsDownInOneStep)
        convertBlockRoundingDown<false>(samples, stride, count, codes);
    else if (stride == 1)
        convertBlock<true>(samples, stride, count, codes);
    else
        convertBlock<false>(samples, stride, count, codes);
}

// The even codes of two vectors of codes, in order; every code fits, so the saturating pack is exact.
inline __m128i evenCodes(__m128i low, __m128i high) {
    return _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(low, 16), 16),
                           _mm_srai_epi32(_mm_slli_epi32(high, 16), 16));
}

// Each step reads one code past the last it keeps, so it stops where that code could lie beyond the input.
std::size_t copyEvenCodesSse2(const std::int16_t* samples, std::size_t count, std::int16_t* codes) {
    std::size_t k = 0;
    for (; k + 9 <= count; k += 8) {
        const auto* in = reinterpret_cast<const __m128i*>(samples + 2 * k);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(codes + k),
                         evenCodes(_mm_loadu_si128(in), _mm_loadu_si128(in + 1)));
    }
    return k;
}

// Within each 128-bit lane: the even codes to the low half, the odd ones to the high half.
__attribute__((target("avx2"))) inline __m256i evensFirstInEachLane(const std::int16_t* codes) {
    const __m256i order = _mm256_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, 2, 3, 6, 7, 10, 11, 14, 15, 0, 1, 4, 5,
                                           8, 9, 12, 13, 2, 3, 6, 7, 10, 11, 14, 15);
    return _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(codes)), order);
}

// Unpacking two vectors of lanes gives quarters low0 high0 low1 high1; this puts them in order.
__attribute__((target("avx2"))) inline __m256i quartersInOrder(__m256i quarters) {
    return _mm256_permute4x64_epi64(quarters, _MM_SHUFFLE(3, 1, 2, 0));
}

__attribute__((target("avx2"))) std::size_t copyEvenCodesAvx2(const std::int16_t* samples, std::size_t count,
                                                              std::int16_t* codes) {
    std::size_t k = 0;
    for (; k + 17 <= count; k += 16) {
        const __m256i low = evensFirstInEachLane(samples + 2 * k);
        const __m256i high = evensFirstInEachLane(samples + 2 * k + 16);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(codes + k),
                            quartersInOrder(_mm256_unpacklo_epi64(low, high)));
    }
    return k;
}

// The odd codes of two vectors of codes, in order.
inline __m128i oddCodes(__m128i low, __m128i high) {
    return _mm_packs_epi32(_mm_srai_epi32(low, 16), _mm_srai_epi32(high, 16));
}

std::size_t splitCodePairsSse2(const std::int16_t* samples, std::size_t count, std::int16_t* first,
                               std::int16_t* second) {
    std::size_t k = 0;
    for (; k + 8 <= count; k += 8) {
        const auto* in = reinterpret_cast<const __m128i*>(samples + 2 * k);
        const __m128i low = _mm_loadu_si128(in);
        const __m128i high = _mm_loadu_si128(in + 1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(first + k), evenCodes(low, high));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(second + k), oddCodes(low, high));
    }
    return k;
}

__attribute__((target("avx2"))) std::size_t splitCodePairsAvx2(const std::int16_t* samples, std::size_t count,
                                                               std::int16_t* first, std::int16_t* second) {
    std::size_t k = 0;
    for (; k + 16 <= count; k += 16) {
        qxhtl::prefetchAhead(samples + 2 * k, 64);
        const __m256i low = evensFirstInEachLane(samples + 2 * k);
        const __m256i high = evensFirstInEachLane(samples + 2 * k + 16);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(first + k),
                            quartersInOrder(_mm256_unpacklo_epi64(low, high)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(second + k),
                            quartersInOrder(_mm256_unpackhi_epi64(low, high)));
    }
    return k;
}

const bool splitsWithAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();

}  // namespace

std::int16_t convertToQ15DacCode(const double* sample) {
    return static_cast<std::int16_t>(_mm_cvtsi128_si32(codesOf(_mm_set1_pd(*sample))));
}

void convertToQ15DacCodes(const double* samples, std::size_t stride, std::size_t count, std::int16_t* codes) {
    convertAll(samples, stride, count, codes);
}

void convertToQ15DacCodes(const double* samples, std::size_t stride, std::size_t count,
                          std::uint32_t* codes) {
    convertAll(samples, stride, count, codes);
}

void copyChannelCodes(const std::int16_t* samples, std::size_t stride, std::size_t count,
                      std::int16_t* codes) {
    if (stride == 1) {
        if (count != 0)
            std::memcpy(codes, samples, count * sizeof *codes);
        return;
    }
    std::size_t k = 0;
    if (stride == 2)
        k = splitsWithAvx2 ? copyEvenCodesAvx2(samples, count, codes)
                           : copyEvenCodesSse2(samples, count, codes);
    for (; k < count; ++k)
        codes[k] = samples[k * stride];
}

void splitCodePairs(const std::int16_t* samples, std::size_t count, std::int16_t* first,
                    std::int16_t* second) {
    std::size_t k = splitsWithAvx2 ? splitCodePairsAvx2(samples, count, first, second)
                                   : splitCodePairsSse2(samples, count, first, second);
    for (; k < count; ++k) {
        first[k] = samples[2 * k];
        second[k] = samples[2 * k + 1];
    }
}

}  // namespace qxVelmarQXFgenPlugin
