// A value the board coerces (the frequency, start phase and duty cycle its words realise), set again, gives
// the same word and reads back the same: a saved setup reloads unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>

#include "builders/settings/NcoFrequencyCalculator.h"
#include "builders/settings/NcoPhaseWord.h"
#include "builders/settings/NcoSquareWaveCalculator.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

struct Realised {
    std::uint64_t word;
    double value;
};

struct Coercion {
    const char* what;
    std::function<Realised(double)> coerce;
    double lowest;
    double highest;
};

// Each within its range: a geometric spread for the frequency, whose words span many decades.
const Coercion kCoercions[] = {
    {"oscillator frequency",
     [](double f) {
         Realised realised{};
         realised.word = computeNcoFrequencyWord(&realised.value, 250e6, 4.0, f);
         return realised;
     },
     1e-3, 4e8},
    {"start phase",
     [](double phase) {
         Realised realised{};
         realised.word = static_cast<std::uint64_t>(convertPhaseToNcoPhaseWord(&realised.value, phase));
         return realised;
     },
     0.0, 360.0},
    {"duty cycle",
     [](double dutyCycle) {
         const NcoSquareWaveTiming timing = computeNcoSquareWaveTiming(1e3, 1e-7, 1e-7, dutyCycle, 0.0);
         return Realised{timing.highTimeEnd, timing.realisedDutyCycle};
     },
     0.01, 99.99},
};

constexpr int kRequests = 20000;

double request(const Coercion& coercion, int at) {
    const double share = static_cast<double>(at) / kRequests;
    if (coercion.lowest > 0.0 && coercion.highest / coercion.lowest > 1e3)
        return coercion.lowest * std::pow(coercion.highest / coercion.lowest, share);
    return coercion.lowest + (coercion.highest - coercion.lowest) * share;
}

TEST(CoercedValuesTest, AValueSetAgainGivesTheSameWordAndReadsBackTheSame) {
    for (const Coercion& coercion : kCoercions) {
        std::ostringstream moved;
        moved.precision(17);
        int count = 0;
        for (int at = 0; at <= kRequests; ++at) {
            const Realised first = coercion.coerce(request(coercion, at));
            const Realised again = coercion.coerce(first.value);
            if ((again.word != first.word || again.value != first.value) && ++count <= 3)
                moved << first.value << " became " << again.value << "; ";
        }
        EXPECT_EQ(count, 0) << coercion.what << ": " << moved.str();
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
