// Arguments the calibration exports refuse as the caller's own mistake, naming the argument, before anything
// reaches the board: null pointers, numbers that are not finite and integers out of range.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/cal/CalTestSupport.h"
#include "tests/cal/NullPointerCases.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::caltest::argumentRefusals {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One export called on a session with one wrong argument.
struct Refusal {
    // The name expected in the refusal. It is the name of the export's parameter, so renaming one
    // there means changing it here.
    const char* parameter;
    // Returns the export's status code. The session is passed in so that the case lists can be
    // built by free functions that have no fixture.
    std::function<std::int32_t(std::uint64_t session, qxVelmarCal_Status*)> call;
};

// Runs tables of faulty calls against one open session. The session is real so that a refusal can
// only come from the argument, not from the handle.
class CalArgumentRefusalsTest : public CalFixture {
protected:
    // Opened anew for each test, as the framework builds a fresh fixture object every time.
    std::uint64_t handle = open(CalSessionKind::kUtility);

    // Each case answers `code` naming its parameter, and the board receives no call.
    void expectRefused(const std::vector<Refusal>& cases, std::int32_t code) {
        for (const Refusal& c : cases) {
            SCOPED_TRACE(c.parameter);
            // Drops the calls made by opening the session or by an earlier case, so that the
            // emptiness check below concerns this case alone.
            device->clearCalls();
            Record record;
            EXPECT_EQ(c.call(handle, record.get()), code);
            // The quotes are part of the search, so the whole name must match: "offset" is not
            // satisfied by a refusal that names "offsetKind".
            EXPECT_THAT(record.detail(), HasSubstr(std::string(R"("value":")") + c.parameter + "\""));
            // The right code is not enough: an export that wrote to the board first and refused
            // afterwards would fail here.
            EXPECT_THAT(takeMethods(), IsEmpty());
        }
    }
};

TEST_F(CalArgumentRefusalsTest, NullTextsAreNamed) {
    // The other pointers and sizes are valid, leaving the resource name as the only argument that
    // can be named. This export takes no session handle.
    expectNullPointersNamed({{"resourceName", [](auto* s) {
                                  char path[64];
                                  char serial[64];
                                  std::uint32_t pathSize = sizeof path;
                                  std::uint32_t serialSize = sizeof serial;
                                  std::uint32_t pid = 0;
                                  return qxVelmarCal_GetDevicePathFromResourceName(
                                      nullptr, path, &pathSize, serial, &serialSize, &pid, s);
                              }}});
}

// Every floating-point argument of the exports that write to the board or read a range.
std::vector<Refusal> nonFiniteCases(double bad) {
    // The lambdas capture by value, which copies the whole array into each of them. The cases are
    // called after this function has returned, so a capture by reference would dangle.
    const std::uint8_t blob[4] = {};
    return {
        {"frequency", [=](auto h, auto* s) { return qxVelmarCal_WriteNcoFrequency(h, bad, s); }},
        {"frequency",
         [=](auto h, auto* s) { return qxVelmarCal_WriteNcoSquareWave(h, true, bad, 0, 1e-8, 1e-8, 50, s); }},
        {"phase",
         [=](auto h, auto* s) {
             // Only one argument is bad in each case and the rest are finite, so the name in the
             // refusal shows which check fired.
             return qxVelmarCal_WriteNcoSquareWave(h, true, 1e6, bad, 1e-8, 1e-8, 50, s);
         }},
        {"riseTime",
         [=](auto h, auto* s) { return qxVelmarCal_WriteNcoSquareWave(h, true, 1e6, 0, bad, 1e-8, 50, s); }},
        {"fallTime",
         [=](auto h, auto* s) { return qxVelmarCal_WriteNcoSquareWave(h, true, 1e6, 0, 1e-8, bad, 50, s); }},
        {"dutyCycle",
         [=](auto h, auto* s) {
             return qxVelmarCal_WriteNcoSquareWave(h, true, 1e6, 0, 1e-8, 1e-8, bad, s);
         }},
        {"frequency", [=](auto h, auto* s) { return qxVelmarCal_WriteNcoSineWave(h, true, bad, 0, s); }},
        {"phase", [=](auto h, auto* s) { return qxVelmarCal_WriteNcoSineWave(h, true, 1e6, bad, s); }},
        {"impedanceFactor",
         [=](auto h, auto* s) {
             // The outputs point to real variables, so that the refusal concerns the factor and
             // not a null pointer.
             double minimum = 0;
             double maximum = 0;
             return qxVelmarCal_GetVoltageRange(h, "0", false, bad, &minimum, &maximum, s);
         }},
        {"temperature",
         [=](auto h, auto* s) {
             return qxVelmarCal_WriteSelfCalDataToHardware(h, blob, sizeof blob, 3'800'000'000, bad, s);
         }},
    };
}

// Every single-precision value and array element the calibration store takes.
std::vector<Refusal> nonFiniteStoreCases(float bad) {
    std::vector<float> steps(16, 0.5f);
    std::vector<float> lastBad = steps;
    // Only the last of the 16 elements is bad, so a check that stops early or looks at the first
    // element alone would miss it.
    lastBad.back() = bad;
    return {
        {"gain", [=](auto h, auto* s) { return qxVelmarCal_CalDataSetCalAdcCoefficients(h, bad, 0, s); }},
        {"offset", [=](auto h, auto* s) { return qxVelmarCal_CalDataSetCalAdcCoefficients(h, 1, bad, s); }},
        {"temperature",
         [=](auto h, auto* s) { return qxVelmarCal_CalDataSetAdjustmentInfo(h, 0, 3'800'000'000, bad, s); }},
        {"referenceVoltageHigh",
         [=](auto h, auto* s) { return qxVelmarCal_CalDataSetCalAdcReferenceVoltages(h, bad, 0.5f, s); }},
        {"referenceVoltageLow",
         [=](auto h, auto* s) { return qxVelmarCal_CalDataSetCalAdcReferenceVoltages(h, 2.5f, bad, s); }},
        {"highGainDB",
         [=](auto h, auto* s) {
             // The pointer is taken inside the lambda, from its own copy of the vector. Taken
             // outside and captured, it would point into a local that is gone by the time the case
             // runs.
             const float* v = steps.data();
             return qxVelmarCal_CalDataSetChannelAttenuation(h, "0", 1, 1, bad, v, 3, v, 3, v, 4, v, 16, s);
         }},
        {"fineAttenuations",
         [=](auto h, auto* s) {
             const float* v = steps.data();
             // The fourth array is the bad one; the three before it hold good values, so the
             // refusal must name this array and no other.
             return qxVelmarCal_CalDataSetChannelAttenuation(h, "0", 1, 1, 1, v, 3, v, 3, v, 4,
                                                             lastBad.data(), 16, s);
         }},
        {"fineAttenuationMeasurements",
         [=](auto h, auto* s) {
             const float* v = steps.data();
             // The last array is left out as a null pointer with length zero. The refusal must
             // still name the bad element's array, not this one.
             return qxVelmarCal_CalDataSetOffsetData(h, "0", 0, lastBad.data(), 16, v, 4, nullptr, 0, s);
         }},
        {"frequencies",
         [=](auto h, auto* s) {
             // The bad value comes second, behind a good one. Widening it from float to double
             // keeps it NaN or infinite.
             const double frequencies[2] = {1e6, bad};
             const double gains[2] = {};
             return qxVelmarCal_CalDataSetFlatnessCorrectionFactorMeasurements(h, "0", frequencies, gains, 2,
                                                                               s);
         }},
    };
}

TEST_F(CalArgumentRefusalsTest, NumbersThatAreNotFiniteAreRefusedNamingTheArgument) {
    // All three are needed: NaN compares false with any limit, and each infinity lies beyond one
    // side only, so a plain comparison could let some of them through.
    for (const double bad : {kNaN, kInfinity, -kInfinity}) {
        SCOPED_TRACE(bad);
        expectRefused(nonFiniteCases(bad), qxtest::kIviInvalidValue);
        // Narrowing to float keeps NaN and the sign of an infinity, so the single-precision
        // arguments meet the same three kinds of value.
        expectRefused(nonFiniteStoreCases(static_cast<float>(bad)), qxtest::kIviInvalidValue);
    }
}

// Lengths the derived tables cannot be made from are refused naming the length and what it must reach.
TEST_F(CalArgumentRefusalsTest, AttenuationAndOffsetArraysTooShortAreRefused) {
    // Capturing by reference is enough in this test and the ones below, because the cases run
    // before the arrays go out of scope.
    const float v[16] = {};
    const std::vector<Refusal> cases = {
        {"highGainCoarseAttenuationsLength",
         [&](auto h, auto* s) {
             // The first length is 2, one short of the 3 used where only a value is at fault. The
             // other lengths stay as they are there.
             return qxVelmarCal_CalDataSetChannelAttenuation(h, "0", 1, 1, 1, v, 2, v, 3, v, 4, v, 16, s);
         }},
        {"fineAttenuationsLength",
         [&](auto h, auto* s) {
             // Here the coarse and mid lengths suffice and the fine array is empty, although its
             // pointer is valid: the length decides.
             return qxVelmarCal_CalDataSetChannelAttenuation(h, "0", 1, 1, 1, v, 3, v, 3, v, 4, v, 0, s);
         }},
        {"midLength",
         [&](auto h, auto* s) {
             // Three mid measurements, one fewer than the 4 that the other offset cases pass.
             return qxVelmarCal_CalDataSetOffsetData(h, "0", 0, v, 16, v, 3, nullptr, 0, s);
         }},
        {"fineLength",
         [&](auto h, auto* s) { return qxVelmarCal_CalDataSetOffsetData(h, "0", 0, v, 0, v, 4, v, 1, s); }},
    };
    expectRefused(cases, qxtest::kIviInvalidValue);
}

// A length past what a calibration record can hold is refused before an element is read: the arrays here
// hold far fewer elements than claimed.
TEST_F(CalArgumentRefusalsTest, LengthsPastWhatARecordHoldsAreRefusedBeforeAnElementIsRead) {
    // The largest 32-bit count, 4294967295. Looping over it would run far past the 16 elements
    // here, and a byte size worked out in 32 bits would wrap around.
    constexpr std::uint32_t kPast = std::numeric_limits<std::uint32_t>::max();
    const float f[16] = {};
    const double d[16] = {};
    const std::vector<Refusal> cases = {
        {"fineLength",
         [&](auto h, auto* s) {
             // One length at a time is too large and the others are small or zero, so each check
             // is reached on its own and must name its own parameter.
             return qxVelmarCal_CalDataSetOffsetData(h, "0", 0, f, kPast, f, 4, f, 0, s);
         }},
        {"midLength",
         [&](auto h, auto* s) {
             return qxVelmarCal_CalDataSetOffsetData(h, "0", 0, f, 16, f, kPast, f, 0, s);
         }},
        {"coarseLength",
         [&](auto h, auto* s) {
             return qxVelmarCal_CalDataSetOffsetData(h, "0", 0, f, 16, f, 4, f, kPast, s);
         }},
        {"numPolynomialCoefficients",
         [&](auto h, auto* s) {
             // The coefficient count is checked like the three table lengths. The cases after this
             // one pass a count of 1, so that only a table length is at fault.
             return qxVelmarCal_CalDataSetFlatnessCorrectionCoefficients(h, "0", d, kPast, d, d, 0, d, 0, d,
                                                                         0, s);
         }},
        {"fineLength",
         [&](auto h, auto* s) {
             return qxVelmarCal_CalDataSetFlatnessCorrectionCoefficients(h, "0", d, 1, d, d, kPast, d, 0, d,
                                                                         0, s);
         }},
        {"midLength",
         [&](auto h, auto* s) {
             return qxVelmarCal_CalDataSetFlatnessCorrectionCoefficients(h, "0", d, 1, d, d, 0, d, kPast, d,
                                                                         0, s);
         }},
        {"coarseLength",
         [&](auto h, auto* s) {
             return qxVelmarCal_CalDataSetFlatnessCorrectionCoefficients(h, "0", d, 1, d, d, 0, d, 0, d,
                                                                         kPast, s);
         }},
        {"count",
         [&](auto h, auto* s) {
             // One count covers both the frequencies and the gains, so there is a single name to
             // report.
             return qxVelmarCal_CalDataSetFlatnessCorrectionFactorMeasurements(h, "0", d, d, kPast, s);
         }},
    };
    expectRefused(cases, qxtest::kIviInvalidValue);
}

// Selectors past their last value: the caller's refusal, never the driver's own fault.
TEST_F(CalArgumentRefusalsTest, IntegersOutOfRangeAreTheCallersMistake) {
    // Valid targets for the getters, so that the selector is the only wrong argument in those
    // cases.
    std::uint32_t value = 0;
    std::int64_t date = 0;
    float temperature = 0;
    const float measurements[16] = {};
    // Most selectors lie above their range; the two -1 cases cover the other side, where a test of
    // the upper end alone would let the value through.
    const std::vector<Refusal> cases = {
        {"pathSelect", [](auto h, auto* s) { return qxVelmarCal_WriteCalAdcPathSelect(h, 5, s); }},
        {"source", [](auto h, auto* s) { return qxVelmarCal_SelectRefClockSource(h, 3, s); }},
        {"source", [](auto h, auto* s) { return qxVelmarCal_SelectChannelDataSource(h, 3, s); }},
        {"waveformType", [](auto h, auto* s) { return qxVelmarCal_SelectNcoWaveform(h, 6, s); }},
        {"coarseAtten",
         [](auto h, auto* s) { return qxVelmarCal_WriteGainSettings(h, "0", 1, 5, 0, 0, 0, s); }},
        {"procedure",
         [&](auto h, auto* s) { return qxVelmarCal_CalDataGetRevision(h, 9, &value, &value, &value, s); }},
        {"procedure", [&](auto h, auto* s) { return qxVelmarCal_CalDataGetScratch(h, -1, &value, s); }},
        {"procedure", [](auto h, auto* s) { return qxVelmarCal_CalDataSetScratch(h, 9, 1, s); }},
        {"adjustmentType",
         [](auto h, auto* s) { return qxVelmarCal_CalDataSetAdjustmentInfo(h, 7, 0, 20, s); }},
        {"adjustmentType",
         [&](auto h, auto* s) {
             return qxVelmarCal_CalDataGetAdjustmentInfo(h, -1, &date, &temperature, s);
         }},
        {"offsetKind",
         [&](auto h, auto* s) {
             // Kind 7 is the only thing wrong: the lengths 16, 4 and 0 are those of the earlier
             // offset case whose only fault is a bad element.
             return qxVelmarCal_CalDataSetOffsetData(h, "0", 7, measurements, 16, measurements, 4, nullptr, 0,
                                                     s);
         }},
        {"content",
         [](auto h, auto* s) { return qxVelmarCal_CalDataSerializeToBinaryFile(h, 9, "/tmp/x", s); }},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.parameter);
        // Called with a null status record, so the refusal has to arrive through the return value
        // alone. The parameter name serves only to mark the case in a failure message.
        EXPECT_EQ(c.call(handle, nullptr), qxtest::kIviInvalidValue);
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::caltest::argumentRefusals
