#include "tests/api/property/RangedAttributes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <tuple>

#include "api/include/qxFgenVelmarAttributes.h"

namespace sessionProperty {

namespace {

// The simulated 6634's greatest output peak to peak, which an unbounded load nears, and its extremes at a
// matched load, halved by the load. No mode takes an amplitude above the greatest output, a gain or an
// offset above half of it, an offset below minus half of it, a negative gain, amplitude or frequency.
constexpr double kGreatestVpp = 24.0012;
constexpr double kMaximumVpp = kGreatestVpp * 0.5;
constexpr double kMinimumVpp = 0.01127 * 0.5;
// The smallest image-protected sample rate: 94 / 2^24.
constexpr double kSmallestSampleRate = 94.0 / 16777216.0;
constexpr double kLargestSampleRate = 400e6;
// The oscillator's greatest frequency, a sine's: no waveform takes more.
constexpr double kLargestSineFrequency = 80e6;
// Far outside every range, either way.
constexpr double kFar = 1e12;
// A load matched to the output, and the least load drawn: a milliohm leaves the output a twenty-thousandth.
constexpr double kMatchedLoad = -1;
constexpr double kLeastLoadDrawn = 1e-3;

}  // namespace

bool RangedAttribute::countsIn(Mode mode) const {
    if (counts == Counts::kEveryMode)
        return true;
    const bool oscillator = mode == Mode::kFunc || mode == Mode::kFreqList;
    return oscillator == (counts == Counts::kOscillatorModes);
}

bool RangedAttribute::takes(Mode mode, double value) const {
    if (value == alsoTakes)
        return true;
    return !outsideEveryMode(value) && (!countsIn(mode) || (atMost(least, value) && atMost(value, most)));
}

bool RangedAttribute::acrossTheLoad() const {
    return id == QXFGEN_ATTR_ARB_GAIN || id == QXFGEN_ATTR_ARB_OFFSET || id == QXFGEN_ATTR_FUNC_AMPLITUDE;
}

double loadFactor(double load) {
    constexpr double kMatched = -1;
    constexpr double kOutputImpedance = 50;
    return load == kMatched ? 0.5 : load / (kOutputImpedance + load);
}

bool atMost(double value, double limit) {
    constexpr double kTolerance = 1e-15;
    if (value <= limit)
        return true;
    // Beside a limit of 0 (or a value of 0) the tolerance is absolute.
    const double larger = value == 0.0 || limit == 0.0 ? 1.0 : std::max(std::abs(value), std::abs(limit));
    return (value - limit) / larger < kTolerance;
}

double RangedAttribute::roundedDown(double value) const {
    // The simulated 6634 clocks its oscillator at 8 samples a cycle of 100 MHz.
    constexpr double kSampleClock = 100e6 * 8;
    constexpr int kWordBits = 48;
    const auto frequencyOf = [](std::uint64_t word) {
        return kSampleClock * std::ldexp(static_cast<double>(word), -kWordBits);
    };
    auto word = static_cast<std::uint64_t>(std::ldexp(value / kSampleClock, kWordBits));
    // The division may fall a rounding short of the word that makes the value itself.
    if (frequencyOf(word + 1) <= value)
        ++word;
    return frequencyOf(word);
}

const std::vector<RangedAttribute>& rangedAttributes() {
    static const std::vector<RangedAttribute> rows = {
        {"QXFGEN_ATTR_ARB_GAIN", QXFGEN_ATTR_ARB_GAIN, Counts::kMemoryModes, 0.5 * kMinimumVpp,
         0.5 * kMaximumVpp, 0.0, 0.5 * kGreatestVpp},
        // Within the gain, which the model holds it to besides.
        {"QXFGEN_ATTR_ARB_OFFSET", QXFGEN_ATTR_ARB_OFFSET, Counts::kMemoryModes, -0.5 * kMaximumVpp,
         0.5 * kMaximumVpp, -0.5 * kGreatestVpp, 0.5 * kGreatestVpp},
        {"QXFGEN_ATTR_FUNC_AMPLITUDE", QXFGEN_ATTR_FUNC_AMPLITUDE, Counts::kOscillatorModes, kMinimumVpp,
         kMaximumVpp, 0.0, kGreatestVpp},
        {"QXFGEN_ATTR_FUNC_FREQUENCY", QXFGEN_ATTR_FUNC_FREQUENCY, Counts::kOscillatorModes, 0.0,
         kLargestSineFrequency, 0.0, kLargestSineFrequency, true, true},
        {"QXFGEN_ATTR_ARB_SAMPLE_RATE", QXFGEN_ATTR_ARB_SAMPLE_RATE, Counts::kEveryMode, kSmallestSampleRate,
         kLargestSampleRate, -std::numeric_limits<double>::infinity(),
         std::numeric_limits<double>::infinity(), true, false, true, false, true},
        // Ohms above 0, or -1 for a load matched to the output; every finite load above 0 is taken, the
        // voltages tied to it are bounded by it.
        {"QXFGEN_ATTR_LOAD_IMPEDANCE", QXFGEN_ATTR_LOAD_IMPEDANCE, Counts::kEveryMode, kLeastLoadDrawn,
         std::numeric_limits<double>::max(), 0.0, std::numeric_limits<double>::infinity(), true, false, false,
         true, true, kMatchedLoad},
    };
    return rows;
}

const RangedAttribute& rangedAttribute(ViAttr id) {
    const auto& rows = rangedAttributes();
    return *std::find_if(rows.begin(), rows.end(), [&](const RangedAttribute& row) { return row.id == id; });
}

namespace {

// A fraction of [0, 1] with every bit of a double's mantissa drawn.
rc::Gen<double> fraction() {
    constexpr std::int64_t kSteps = std::int64_t{1} << 53;
    return rc::gen::map(anyIn<std::int64_t>(0, kSteps + 1),
                        [](std::int64_t step) { return static_cast<double>(step) / kSteps; });
}

bool overDecades(const RangedAttribute& row) {
    return row.logarithmic && row.least >= 0;
}

// From a thousandth of a unit (or the least value) up to the most, evenly over decades.
double lowestDecade(const RangedAttribute& row) {
    return std::log10(std::max(row.least, 1e-3));
}

double insideAt(const RangedAttribute& row, double f) {
    if (!overDecades(row))
        return row.least + f * (row.most - row.least);
    const double low = lowestDecade(row);
    return std::pow(10.0, low + f * (std::log10(row.most) - low));
}

// The inverse of insideAt().
double fractionAt(const RangedAttribute& row, double value) {
    if (!overDecades(row))
        return (value - row.least) / (row.most - row.least);
    const double low = lowestDecade(row);
    return (std::log10(value) - low) / (std::log10(row.most) - low);
}

// The lowest fifth, the middle and the highest fifth of the range come up alike: the ends are where the
// limits of the other values meet.
rc::Gen<double> inside(const RangedAttribute& row) {
    return rc::gen::map(rc::gen::tuple(anyIn(0, 3), fraction()), [row](const std::tuple<int, double>& drawn) {
        const auto [part, f] = drawn;
        constexpr double kFifth = 0.2;
        const double start[] = {0.0, kFifth, 1.0 - kFifth};
        const double width[] = {kFifth, 1.0 - 2 * kFifth, kFifth};
        return insideAt(row, start[part] + f * width[part]);
    });
}

double marginOf(const RangedAttribute& row) {
    return std::max({std::abs(row.least), std::abs(row.most), 1.0}) * 1e-3;
}

// Values just past each limit, and far outside every range.
std::vector<double> valuesPast(const RangedAttribute& row) {
    const double margin = marginOf(row);
    std::vector<double> outside = {row.least - margin, row.most + margin, kFar, -kFar};
    if (!std::isnan(row.alsoTakes))
        outside.push_back(row.alsoTakes);
    if (std::isfinite(row.floor))
        outside.push_back(row.floor - 5.0);
    if (std::isfinite(row.ceiling))
        outside.push_back(row.ceiling + margin);
    return outside;
}

// Periods a waveform's dT gives: whole nanoseconds and odd fractions of them.
rc::Gen<double> rateOfAPeriod() {
    return rc::gen::map(anyIn(3, 20000),
                        [](int tenthsOfANanosecond) { return 1.0 / (tenthsOfANanosecond * 1e-10); });
}

}  // namespace

rc::Gen<bool> coin() {
    return rc::gen::map(anyIn(0, 2), [](int side) { return side == 1; });
}

rc::Gen<double> valueFor(const RangedAttribute& row) {
    const rc::Gen<double> atLimit = rc::gen::element(row.least, row.most);
    // Just past a limit as often as anywhere else outside; a limit that lies on the floor or the ceiling has
    // nothing just past it that a mode takes.
    std::vector<double> justPast;
    for (const double past : {row.least - marginOf(row), row.most + marginOf(row)}) {
        if (!row.outsideEveryMode(past))
            justPast.push_back(past);
    }
    if (justPast.empty())
        justPast = {row.least - marginOf(row), row.most + marginOf(row)};
    const rc::Gen<double> pastIt = rc::gen::weightedOneOf<double>(
        {{1, rc::gen::elementOf(justPast)}, {1, rc::gen::elementOf(valuesPast(row))}});
    if (row.fromPeriod)
        return rc::gen::weightedOneOf<double>(
            {{6, inside(row)}, {2, atLimit}, {3, rateOfAPeriod()}, {3, pastIt}});
    return rc::gen::weightedOneOf<double>({{6, inside(row)}, {2, atLimit}, {3, pastIt}});
}

std::string valueClass(const RangedAttribute& row, double value) {
    if (value == row.alsoTakes)
        return "taken besides its range";
    if (row.outsideEveryMode(value))
        return "outside every mode";
    if (value == row.least || value == row.most)
        return "at a limit";
    if (value < row.least || value > row.most)
        return "past a limit";
    const double f = fractionAt(row, value);
    return f < 0.2 ? "inside, lowest fifth" : f > 0.8 ? "inside, highest fifth" : "inside";
}

std::vector<std::string> valueClasses(const RangedAttribute& row) {
    std::vector<std::string> classes = {"at a limit", "inside, lowest fifth", "inside",
                                        "inside, highest fifth"};
    for (const double past : valuesPast(row))
        classes.push_back(valueClass(row, past));
    std::sort(classes.begin(), classes.end());
    classes.erase(std::unique(classes.begin(), classes.end()), classes.end());
    return classes;
}

std::string exactText(double value) {
    std::ostringstream out;
    out.precision(17);
    out << value;
    return out.str();
}

}  // namespace sessionProperty
