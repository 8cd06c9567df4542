#pragma once

#include <cstdint>
#include <string>

namespace qxjsonconfig_sae {

// One temperature sensor of a board, in degrees Celsius.
struct TemperatureSensor {
    static constexpr std::int32_t kNotRead = -1;
    static constexpr std::int32_t kWithinLimits = 0;
    static constexpr std::int32_t kOutsideLimits = 2;

    std::string name;
    double value = 0.0;
    double lowerLimit = 0.0;
    double upperLimit = 0.0;
    std::int32_t status = kNotRead;

    // A value equal to a limit is within.
    static std::int32_t statusOf(double value, double lowerLimit, double upperLimit) {
        return value < lowerLimit || value > upperLimit ? kOutsideLimits : kWithinLimits;
    }

    friend bool operator==(const TemperatureSensor&, const TemperatureSensor&) = default;
};

}  // namespace qxjsonconfig_sae
