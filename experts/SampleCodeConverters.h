#pragma once

#include <cstddef>
#include <cstdint>

// The element converters of the sample-data wrappers: normalized doubles (full scale -1.0 to +1.0), 16-bit
// codes and 32-bit values become the board's signed 16-bit DAC codes. They run once per sample of every
// waveform written, so they never allocate and never report: out-of-range input saturates silently.
//
// A double x gives floor(x * 32768 + 0.5) when -1.000000001 <= x <= 32767/32768 * 1.000000001, 32767 above
// that range and -32768 below it or for NaN. The block forms give exactly the codes of the per-sample
// one, converting eight samples per SSE2 step. Thread: any; no state.
namespace qxVelmarQXFgenPlugin {

std::int16_t convertToQ15DacCode(const double* sample);

inline std::int16_t passThroughCode16(const std::int16_t* code) {
    return *code;
}
// The wrapper keeps the low 16 bits as the code.
inline std::int32_t passThroughCode32(const std::int32_t* value) {
    return *value;
}

// codes[k] = convertToQ15DacCode(samples + k * stride) for k below count; a 32-bit code word holds the code
// sign-extended. A stride of 1 reads contiguous samples, the channel count reads one channel of
// interleaved input.
void convertToQ15DacCodes(const double* samples, std::size_t stride, std::size_t count, std::int16_t* codes);
void convertToQ15DacCodes(const double* samples, std::size_t stride, std::size_t count, std::uint32_t* codes);

// codes[k] = samples[k * stride] for k below count: one channel of interleaved 16-bit codes. Two channels
// are split sixteen (AVX2, where the processor has it) or eight (SSE2) codes per step; other strides go
// one code at a time. Reads nothing beyond samples[(count - 1) * stride].
void copyChannelCodes(const std::int16_t* samples, std::size_t stride, std::size_t count,
                      std::int16_t* codes);

// first[k] = samples[2 * k] and second[k] = samples[2 * k + 1] for k below count: both channels of
// interleaved 16-bit codes in one pass, sixteen (AVX2) or eight (SSE2) pairs per step. Reads nothing
// beyond samples[2 * count - 1].
void splitCodePairs(const std::int16_t* samples, std::size_t count, std::int16_t* first,
                    std::int16_t* second);

}  // namespace qxVelmarQXFgenPlugin
