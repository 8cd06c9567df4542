/*
 * Produces the oscillator's sample words. The fixed shapes are computed on first use through
 * makeTable, kept in function-local statics and copied into the caller's buffer, while square and
 * noise are computed into that buffer at each call. Each shape passes through toWord, which packs
 * signed values into masked words. Noise draws share one atomic state, so only they depend on
 * earlier calls.
 */
#include "hardware/components/engine/NcoWaveformTables.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>
#include <numbers>

namespace qxVelmarQXFgenPlugin {
namespace {

using Table = std::vector<std::uint32_t>;

constexpr double kFullScale = 131071.0;
// Reserved state that asks drawFrom to seed from the clock; drawFrom never returns it, so seeding
// doesn't recur by chance.
constexpr std::uint32_t kUnseeded = 0xFFFFFFFF;
constexpr int kDrawsPerSample = 6;

std::atomic<std::uint32_t> noiseState{kUnseeded};

std::uint32_t toWord(double value, unsigned sampleBits) {
    const std::uint32_t mask = (1u << sampleBits) - 1;
    // The step through int32_t matters because converting a negative double straight to an
    // unsigned type is undefined. With 18 bits, -131071 becomes 0xFFFE0001 and is masked to
    // 0x20001.
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(value)) & mask;
}

// Made once and never destroyed: a call still running while the process exits reads the table whole.
template <typename Shape>
const Table& makeTable(Shape&& shape) {
    auto& table = *new Table(kNcoTableLength);
    for (std::uint32_t i = 0; i < kNcoTableLength; ++i)
        table[i] = toWord(kFullScale * shape(static_cast<double>(i)), kNcoSampleBits);
    return table;
}

const Table& sineTable() {
    static const Table& table =
        makeTable([](double i) { return std::sin(2 * std::numbers::pi * i / kNcoTableLength); });
    return table;
}

void copyTable(const Table& table, std::uint32_t* buffer) {
    std::copy(table.begin(), table.end(), buffer);
}

struct NoiseDraw {
    std::uint32_t state;
    double sum;
};

NoiseDraw drawFrom(std::uint32_t state) {
    if (state == kUnseeded)
        state = static_cast<std::uint32_t>(std::time(nullptr));
    double sum = 0;
    for (int i = 0; i < kDrawsPerSample; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, which this generator relies on.
        state = state * 2147001325u + 715136305u;
        if (state == kUnseeded)
            state = 0;
        sum += state / 4294967295.0;
    }
    return {state, sum};
}

}  // namespace

const std::vector<std::uint32_t>& ncoQuarterSineTable() {
    static const std::vector<std::uint32_t>& table =
        makeTable([](double i) { return std::sin(std::numbers::pi / 2 * i / kNcoTableLength); });
    return table;
}

const std::vector<std::uint32_t>& ncoTriangleTable() {
    static const std::vector<std::uint32_t>& table = makeTable([](double i) {
        // Rises to 1 at 2048, falls through 0 at 4096 to -1 at 6144, then climbs back; index 1024
        // gives 0.5.
        if (i <= 2048)
            return i / 2048;
        return i <= 6144 ? (4096 - i) / 2048 : (i - 8192) / 2048;
    });
    return table;
}

const std::vector<std::uint32_t>& ncoRampUpTable() {
    static const std::vector<std::uint32_t>& table =
        makeTable([](double i) { return (i < 4096 ? i : i - 8192) / 4096; });
    return table;
}

const std::vector<std::uint32_t>& ncoRampDownTable() {
    static const std::vector<std::uint32_t>& table =
        makeTable([](double i) { return -(i < 4096 ? i : i - 8192) / 4096; });
    return table;
}

void copyNcoSineTable(std::uint32_t* buffer) {
    copyTable(sineTable(), buffer);
}

void copyNcoQuarterSineTable(std::uint32_t* buffer) {
    copyTable(ncoQuarterSineTable(), buffer);
}

void copyNcoTriangleTable(std::uint32_t* buffer) {
    copyTable(ncoTriangleTable(), buffer);
}

void copyNcoRampUpTable(std::uint32_t* buffer) {
    copyTable(ncoRampUpTable(), buffer);
}

void copyNcoRampDownTable(std::uint32_t* buffer) {
    copyTable(ncoRampDownTable(), buffer);
}

void generateNcoSquareTable(std::uint32_t* buffer, double* realisedDutyCycle, double dutyCycle) {
    fillSquareWave(buffer, kNcoSampleBits, kNcoTableLength, realisedDutyCycle, dutyCycle);
}

void generateNcoNoiseTable(std::uint32_t* buffer) {
    fillNoise(buffer, kNcoSampleBits, kNcoTableLength);
}

double fillSquareWave(std::uint32_t* words, unsigned sampleBits, std::uint32_t wordCount,
                      double* realisedDutyCycle, double dutyCycle) {
    // Rounds to the nearest whole word and clamps to the buffer. A duty cycle of 33.3 over 8192
    // words gives 2727.936 + 0.5, so 2728 high words and a realised 33.30078125 percent.
    const auto highCount =
        std::min(wordCount, static_cast<std::uint32_t>(std::max(0.0, dutyCycle / 100 * wordCount + 0.5)));
    double realised = 0;
    if (realisedDutyCycle) {
        realised = highCount * 100.0 / wordCount;
        *realisedDutyCycle = realised;
    }
    // For 18 bits this is 131071; the low level is its exact negative, so the code for -131072
    // isn't used.
    const double extreme = static_cast<double>((1u << (sampleBits - 1)) - 1);
    std::fill(words, words + highCount, toWord(extreme, sampleBits));
    std::fill(words + highCount, words + wordCount, toWord(-extreme, sampleBits));
    return realised;
}

void fillNoise(std::uint32_t* words, unsigned sampleBits, std::uint32_t wordCount) {
    const double scale = static_cast<double>((1u << (sampleBits - 1)) - 1);
    for (std::uint32_t i = 0; i < wordCount; ++i)
        words[i] = toWord(std::trunc(nextNoiseSample() * scale), sampleBits);
}

double nextNoiseSample() {
    std::uint32_t state = noiseState.load();
    NoiseDraw draw = drawFrom(state);
    // A failed exchange reloads state with what another thread stored, so the draw must be
    // recomputed from it; otherwise two threads could return the same sample.
    while (!noiseState.compare_exchange_weak(state, draw.state))
        draw = drawFrom(state);
    // Six values between 0 and 1 sum to 3 on average, so a sum of 0 gives -1, 3 gives 0 and 4.5
    // gives 0.5.
    return (draw.sum - 3) / 3;
}

void seedNoiseGenerator(std::uint32_t state) {
    // Storing 0xFFFFFFFF makes the next draw seed from the clock again instead of giving a
    // repeatable sequence.
    noiseState.store(state);
}

}  // namespace qxVelmarQXFgenPlugin
