/*
 * Checks how a square wave request becomes edge slopes and positions within one period of 2^48
 * steps, and which requests are refused. The encoder turns a slope into a scale and a prescale,
 * and the timing function places the high, falling, low and rising stretches in that order. The
 * calculator takes the same request with a minimum edge time and refuses what cannot be made,
 * naming the limits or the values in conflict.
 */
#include "builders/settings/NcoSquareWaveCalculator.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tests/builders/BuilderFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

constexpr std::uint64_t kPeriod = std::uint64_t{1} << 48;
// The largest 48-bit position, used as a mark that no edge could be placed.
constexpr std::uint64_t kNoPosition = kPeriod - 1;

std::string requested(const char* usage, const char* text) {
    return std::string(R"({"type":"usage","usage":")") + usage + R"(","value":")" + text +
           R"(","value_type":"float"})";
}

TEST(NcoEdgeSlopeTest, TheScaleAndPrescaleStandForTheSlopeOfAnEdge) {
    struct Case {
        double x;
        std::uint32_t scale;
        std::int8_t prescale;
    };
    // The pair encodes 1/x as scale / 2^16 * 2^prescale. For 0.001, 1000 = 1.953125 * 2^9, so the
    // scale is 1.953125 * 65536 = 128000 and the prescale 9. For 1e-20 the exponent would be 66
    // but stops at 47, while the scale stays that of the full value. Zero has an encoding of its
    // own, and NaN or a negative gives 0 for both.
    const Case cases[] = {
        {0.0, 0x10000, 0},      {0.5, 0x10000, 1}, {0.001, 128000, 9}, {1e-20, 0x15AF1, 47},
        {4096.0, 0x10000, -12}, {kNaN, 0, 0},      {-1.0, 0, 0},
    };
    for (const Case& c : cases) {
        std::uint32_t scale = 1;
        std::int8_t prescale = 1;
        encodeNcoEdgeSlope(scale, prescale, c.x);
        EXPECT_EQ(scale, c.scale) << c.x;
        EXPECT_EQ(prescale, c.prescale) << c.x;
    }
}

TEST(NcoSquareWaveTimingTest, TheEdgesAreCentredOnTheDutyCyclePointsOrThePositionsAreMarkedUnusable) {
    const NcoSquareWaveTiming timing = computeNcoSquareWaveTiming(1e6, 1e-7, 1e-7, 50.0, 0.0);
    // The period begins where the rising edge ends, so the last stretch, from lowTimeEnd to 2^48,
    // is that edge. Equal edge times must give equal lengths.
    EXPECT_EQ(timing.fallEdgeEnd - timing.highTimeEnd, kPeriod - timing.lowTimeEnd);
    // At 50 percent the edge midpoints lie half a period apart, so with equal edges the falling
    // edge ends at half the period. The subtraction is unsigned: a position even one step short of
    // half wraps to a huge number and fails.
    EXPECT_LE(timing.fallEdgeEnd - kPeriod / 2, 1u);
    EXPECT_EQ(timing.realisedDutyCycle, 50.0);
    EXPECT_EQ(timing.fall.scale, timing.rise.scale);

    // A rise time shorter than the front end's own: no rising edge can be made.
    const NcoSquareWaveTiming unusable = computeNcoSquareWaveTiming(1e6, 1e-7, 1e-9, 50.0, 2e-9);
    EXPECT_EQ(unusable.highTimeEnd, kNoPosition);
    EXPECT_EQ(unusable.fallEdgeEnd, kNoPosition);
    EXPECT_EQ(unusable.lowTimeEnd, kNoPosition);
    EXPECT_EQ(unusable.rise.scale, 0u);
}

TEST(SquareWaveCalculatorTest, RequestsTheBoardCannotMakeAreRefusedWithTheirLimits) {
    const SquareWaveCalculator calculator;
    struct Case {
        double F, tf, tr, d, tmin;
        std::string entries;  // "" when accepted
    };
    // With 100 ns edges at 1 MHz the duty cycle limits lie evenly about 50. Edges of 250 ns are
    // refused by naming the frequency and both times, without limits. At zero frequency the whole
    // range from 0 to 100 is open, and an edge time equal to tmin still passes.
    const Case cases[] = {
        {1e6, 1e-7, 1e-7, 50.0, 1e-8, ""},
        {1e6, 1e-7, 1e-7, 20.0, 1e-8,
         "[" + requested("kUsageTypeMinValue", "21.978988") + "," +
             requested("kUsageTypeMaxValue", "78.021012") + "," +
             requested("kUsageTypeRequestedValue", "20.0") + "]"},
        {1e6, 2.5e-7, 2.5e-7, 50.0, 1e-8,
         "[" + requested("kUsageTypeRequestedValue", "1.0e6") + "," +
             requested("kUsageTypeRequestedValue", "250.0e-9") + "," +
             requested("kUsageTypeRequestedValue", "250.0e-9") + "]"},
        {0.0, 1e-7, 1e-7, 0.0, 1e-8, ""},
        {0.0, 1e-7, 1e-7, 100.0, 1e-8, ""},
        {0.0, 1e-7, 1e-7, -1.0, 1e-8,
         "[" + requested("kUsageTypeMinValue", "0.0") + "," + requested("kUsageTypeMaxValue", "100.0") + "," +
             requested("kUsageTypeRequestedValue", "-1.0") + "]"},
        {1e6, 1e-7, 1e-8, 50.0, 1e-8, ""},
        {1e6, 1e-7, 0.99e-8, 50.0, 1e-8,
         "[" + requested("kUsageTypeMinValue", "10.0e-9") + "," +
             requested("kUsageTypeRequestedValue", "9.900000e-9") + "]"},
        {1e6, 0.99e-8, 1e-7, 50.0, 1e-8,
         "[" + requested("kUsageTypeMinValue", "10.0e-9") + "," +
             requested("kUsageTypeRequestedValue", "9.900000e-9") + "]"},
    };
    for (const Case& c : cases) {
        // The 7s are marks: a refused request must leave the outputs checked below holding them.
        std::uint32_t fallScale = 7, riseScale = 7;
        std::int8_t fallPrescale = 7, risePrescale = 7;
        std::uint64_t highTimeEnd = 7, fallEdgeEnd = 7, lowTimeEnd = 7;
        double dutyCycle = 7.0;
        const Refusal refusal = refusalOf([&] {
            calculator.calculate(fallScale, fallPrescale, riseScale, risePrescale, highTimeEnd, fallEdgeEnd,
                                 lowTimeEnd, dutyCycle, c.F, c.tf, c.tr, c.d, c.tmin, 0.0);
        });
        EXPECT_EQ(refusal.entries, c.entries) << c.F << " " << c.d;
        EXPECT_EQ(refusal.code, c.entries.empty() ? 0 : qxtest::kIviInvalidValue);
        if (c.entries.empty()) {
            EXPECT_EQ(dutyCycle, c.d);
        } else {
            EXPECT_EQ(highTimeEnd, 7u);
            EXPECT_EQ(dutyCycle, 7.0);
        }
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
