#pragma once

// The ranged attributes of channel 0 the property test sets, with the limits a commit holds each to in the
// output modes where it counts (a fresh session's load and filters, which the test leaves alone), and the
// values drawn for them: across the whole range, at its limits, just past them, and values no board takes.
#include <limits>
#include <string>
#include <vector>

#include <rapidcheck.h>

#include "api/include/qxFgenVelmar.h"

namespace sessionProperty {

enum class Mode { kFunc, kArb, kSeq, kFreqList, kScript };

// Whether the value is at most the limit: the board's range checks count a value within 1e-15 of a limit,
// relative to the larger of the two (absolute beside 0), as on it, so that the rounding of a computed limit
// refuses nothing.
bool atMost(double value, double limit);

// Where a commit bounds an attribute: while the board plays samples of memory, while its oscillator plays,
// or always.
enum class Counts { kMemoryModes, kOscillatorModes, kEveryMode };

struct RangedAttribute {
    const char* name;
    ViAttr id;
    Counts counts;
    double least;
    double most;
    // Below the floor or above the ceiling no output mode takes the value: the Set and the Check refuse it.
    double floor = -std::numeric_limits<double>::infinity();
    double ceiling = std::numeric_limits<double>::infinity();
    // Drawn over decades rather than evenly, so that low values come up.
    bool logarithmic = false;
    // Taken as the nearest value the board makes, which reads back and sets again unchanged.
    bool coerced = false;
    // Drawn also as the rate of a sample period, as a waveform's dT gives it.
    bool fromPeriod = false;
    // While generating a Set applies it at once; otherwise it is refused then.
    bool changesWhileGenerating = true;

    bool countsIn(Mode mode) const;
    // Whether a commit takes the value in the mode; outside every mode's range, no commit does.
    bool takes(Mode mode, double value) const;
    bool outsideEveryMode(double value) const { return !atMost(floor, value) || !atMost(value, ceiling); }
    // How far a coerced value may read from the value set.
    double tolerance(double value) const;
};

const std::vector<RangedAttribute>& rangedAttributes();
const RangedAttribute& rangedAttribute(ViAttr id);

rc::Gen<double> valueFor(const RangedAttribute& attribute);
// The text a double is written as, exactly.
std::string exactText(double value);

}  // namespace sessionProperty
