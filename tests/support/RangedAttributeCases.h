#pragma once

// The ranged attributes of a channel, each at and just past the limits its commit enforces, under settings
// of other attributes that move those limits, written and not committed. The suites that hold a check to
// the set and commit it stands for run this one table: through the exported functions on the simulated
// models, and through the device expert on a board without trigger routing.
#include <cstdint>
#include <vector>

#include "foundation/constants/AttributeIds.h"

namespace qxtest::rangedCases {

// The type a value is written or checked as.
enum class Kind { kReal, kInt32, kBool };

// A write of channel 0's attribute (of the session when `sessionWide`). The output mode, which the channels
// of a session share, is written to every channel.
struct Write {
    std::uint32_t id;
    Kind kind;
    double value;
    bool sessionWide = false;
};

// Other attributes as a scenario leaves them, pending, and whether it first makes a square frequency list.
struct Scenario {
    const char* name;
    std::vector<Write> pending;
    bool squareFrequencyList = false;
};

struct Trial {
    double value;
    bool accepted;  // by the commit after a write of it
    // Outside every output mode's range of the attribute: the exported Set and Check refuse it whatever the
    // mode, before the commit sees it.
    bool outsideEveryMode = false;
};

struct Case {
    const Scenario* scenario;
    Write attribute;  // its value unused
    std::vector<Trial> trials;
    // Only a board without trigger routing bounds the attribute.
    bool unroutedOnly = false;
};

namespace detail {

using namespace qxVelmarQXFgenPlugin::attributeId;

// Enumeration values as the header gives them.
constexpr double kFunctionMode = 0;
constexpr double kFrequencyListMode = 101;
constexpr double kSquare = 2;
constexpr double kTriangle = 3;

// The simulated 6634's limits.
constexpr double kMaximumVpp = 24.0012;
constexpr double kMinimumVpp = 0.01127;
constexpr double kMatchedLoad = 0.5;
// An 800 MHz sample clock: the oscillator's maxima, and the absolute delay within half a period.
constexpr double kSquareLowGainMaximum = 50e6;
constexpr double kSquareHighGainMaximum = 30e6;
constexpr double kTriangleLowGainMaximum = 50e6;
constexpr double kHalfPeriod = 0.5 * (1.0 / 800e6);
// The smallest image-protected sample rate: 94 / 2^24.
constexpr double kSmallestImageProtectedRate = 94.0 / 16777216.0;
constexpr double kHighLoad = 1e6;
constexpr double kHighLoadFactor = kHighLoad / (50.0 + kHighLoad);

constexpr double kJustAbove = 1.0001;
constexpr double kJustBelow = 0.9999;

// Both limits of [minimum, maximum] and just past each, for attributes of positive limits.
inline std::vector<Trial> aroundPositive(double minimum, double maximum) {
    return {{minimum, true}, {minimum * kJustBelow, false}, {maximum, true}, {maximum * kJustAbove, false}};
}
// [-limit, limit] and just past each end.
inline std::vector<Trial> aroundSymmetric(double limit) {
    return {{-limit, true}, {-limit * kJustAbove, false}, {limit, true}, {limit * kJustAbove, false}};
}

inline const Scenario kFresh{"a fresh session (arbitrary waveform mode, DC function, matched load)", {}};
// 8 V peak to peak needs the high-gain path at a matched load.
inline const Scenario kSquareHighGain{"function mode, a square wave of 8 V, pending",
                                      {{kOutputMode, Kind::kInt32, kFunctionMode},
                                       {kFuncWaveform, Kind::kInt32, kSquare},
                                       {kFuncAmplitude, Kind::kReal, 8.0}}};
inline const Scenario kTriangleCompatibility{
    "function mode, a triangle of 1 V, the digital filter off, pending",
    {{kOutputMode, Kind::kInt32, kFunctionMode},
     {kFuncWaveform, Kind::kInt32, kTriangle},
     {kFuncAmplitude, Kind::kReal, 1.0},
     {kDigitalFilterEnabled, Kind::kBool, 0.0}}};
inline const Scenario kHighLoadGain{"a load of 1 MOhm and a gain of 2, pending",
                                    {{kLoadImpedance, Kind::kReal, kHighLoad}, {kArbGain, Kind::kReal, 2.0}}};
inline const Scenario kSquareList{"frequency-list mode over a square list, pending",
                                  {{kOutputMode, Kind::kInt32, kFrequencyListMode}},
                                  true};

inline Write real(std::uint32_t id) {
    return {id, Kind::kReal, 0.0};
}
inline Write int32(std::uint32_t id) {
    return {id, Kind::kInt32, 0.0};
}

}  // namespace detail

inline const std::vector<Case>& cases() {
    using namespace detail;
    const double matchedMaximum = kMaximumVpp * kMatchedLoad;
    const double matchedMinimum = kMinimumVpp * kMatchedLoad;
    const double highMaximum = kMaximumVpp * kHighLoadFactor;
    const double highMinimum = kMinimumVpp * kHighLoadFactor;
    static const std::vector<Case> all = {
        {&kFresh, real(kArbSampleRate), aroundPositive(kSmallestImageProtectedRate, 400e6)},
        {&kTriangleCompatibility, real(kArbSampleRate), aroundPositive(10.0, 250e6)},
        {&kFresh, real(kDigitalGain), aroundSymmetric(2.0)},
        {&kSquareHighGain, real(kDigitalGain), aroundSymmetric(2.0)},
        {&kFresh,
         real(kStreamingWriteTimeout),
         {{0.0, true}, {-1e-3, false}, {2147483.647, true}, {2147483.648, false}}},
        {&kFresh, real(kArbGain), aroundPositive(0.5 * matchedMinimum, 0.5 * matchedMaximum)},
        {&kHighLoadGain, real(kArbGain), aroundPositive(0.5 * highMinimum, 0.5 * highMaximum)},
        {&kSquareHighGain, real(kArbGain), {{1e12, true, true}, {-1e12, true, true}}},
        {&kFresh, real(kArbOffset), aroundSymmetric(1.0)},
        {&kHighLoadGain, real(kArbOffset), aroundSymmetric(2.0)},
        {&kFresh, real(kAbsoluteDelay), aroundSymmetric(kHalfPeriod)},
        {&kSquareHighGain, real(kAbsoluteDelay), aroundSymmetric(kHalfPeriod)},
        {&kFresh, int32(kArbRepeatCount), {{1, true}, {0, false}, {2147483647, true}}},
        {&kFresh, int32(kIdleValue), {{-32768, true}, {-32769, false}, {32767, true}, {32768, false}}},
        {&kFresh, int32(kWaitValue), {{-32768, true}, {-32769, false}, {32767, true}, {32768, false}}},
        {&kFresh,
         real(kLoadImpedance),
         {{-1.0, true}, {-1.0001, false}, {0.0, false}, {10.0, true}, {1e12, true}}},
        {&kSquareHighGain, real(kLoadImpedance), {{-1.0, true}, {-0.5, false}, {0.0, false}, {1e6, true}}},
        // The function's amplitude, offset, frequency and duty cycle count only where the oscillator plays.
        {&kFresh, real(kFuncAmplitude), {{1e12, true, true}, {-1e12, true, true}}},
        {&kSquareHighGain, real(kFuncAmplitude), aroundPositive(matchedMinimum, matchedMaximum)},
        {&kTriangleCompatibility, real(kFuncAmplitude), aroundPositive(matchedMinimum, matchedMaximum)},
        {&kFresh, real(kFuncDcOffset), aroundSymmetric(0.5 * matchedMaximum)},
        {&kSquareHighGain, real(kFuncDcOffset), aroundSymmetric(4.0)},
        {&kHighLoadGain, real(kFuncDcOffset), aroundSymmetric(0.5 * highMaximum)},
        {&kFresh, real(kFuncFrequency), {{1e15, true, true}, {-1.0, true, true}}},
        {&kSquareHighGain,
         real(kFuncFrequency),
         {{0.0, true},
          {-1e-3, false, true},
          {kSquareHighGainMaximum, true},
          {kSquareHighGainMaximum * kJustAbove, false}}},
        {&kTriangleCompatibility,
         real(kFuncFrequency),
         {{kTriangleLowGainMaximum, true}, {kTriangleLowGainMaximum * kJustAbove, false}}},
        {&kSquareList,
         real(kFuncFrequency),
         {{kSquareLowGainMaximum, true}, {kSquareLowGainMaximum * kJustAbove, false}}},
        {&kFresh, real(kFuncDutyCycleHigh), {{150.0, true, true}, {-50.0, true, true}}},
        {&kTriangleCompatibility, real(kFuncDutyCycleHigh), {{150.0, true, true}}},
        // Inside [0, 100] the square wave's edges bound the duty cycle by the frequency and edge times: a
        // limit that ties attributes, the commit's alone.
        {&kSquareHighGain,
         real(kFuncDutyCycleHigh),
         {{10.0, true}, {-0.01, false, true}, {90.0, true}, {100.01, false, true}}},
        {&kSquareList,
         real(kFuncDutyCycleHigh),
         {{10.0, true}, {-0.01, false, true}, {90.0, true}, {100.01, false, true}}},
        {&kFresh, {kBurstCount, Kind::kInt32, 0.0, true}, {{1, true}, {2, false}}, true},
        {&kFresh, {kStartTriggerType, Kind::kInt32, 0.0, true}, {{101, true}, {102, false}}, true},
    };
    return all;
}

}  // namespace qxtest::rangedCases
