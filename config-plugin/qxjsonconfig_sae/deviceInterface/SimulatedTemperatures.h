#pragma once

#include <cstdint>
#include <ctime>
#include <random>

#include "foundation/qxtime/AbsoluteTime.h"

namespace qxjsonconfig_sae {

// Simulated temperature readings: uniform values in [44.8, 45.2) degrees from a 32-bit Mersenne Twister,
// so that one seed always gives the same sequence.
class SimulatedTemperatures {
public:
    explicit SimulatedTemperatures(std::time_t seed) : engine_(static_cast<std::uint32_t>(seed)) {}

    double next() {
        for (;;) {
            const double value = engine_() / 4294967296.0 * (kHighest - kLowest) + kLowest;
            if (value < kHighest)
                return value;
        }
    }

private:
    static constexpr double kLowest = 44.8;
    static constexpr double kHighest = 45.2;

    std::mt19937 engine_;
};

// The system clock in whole seconds as a calibration timestamp.
inline AbsoluteTime simulatedNow(std::time_t seconds = std::time(nullptr)) {
    return AbsoluteTime::fromSeconds(seconds + AbsoluteTime::kSecondsFrom1904To1970);
}

}  // namespace qxjsonconfig_sae
