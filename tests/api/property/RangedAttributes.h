#pragma once

// The ranged attributes of channel 0 the property test sets, with the limits a commit holds each to in the
// output modes where it counts (the voltages at a matched load, as a fresh session has it), and the values
// drawn for them: across the whole range, at its limits, just past them, and values no board takes.
#include <limits>
#include <string>
#include <vector>

#include <rapidcheck.h>

#include "api/include/qxFgenVelmar.h"

namespace sessionProperty {

enum class Mode { kFunc, kArb, kSeq, kFreqList, kScript };

// What share of the output's voltage a load takes (-1: matched to the output's 50 ohms).
double loadFactor(double load);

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
    // Rounded down to a value the oscillator makes (roundedDown()), which reads back and sets again unchanged.
    bool coerced = false;
    // Drawn also as the rate of a sample period, as a waveform's dT gives it.
    bool fromPeriod = false;
    // While generating a Set applies it at once; otherwise it is refused then.
    bool changesWhileGenerating = true;
    // No other attribute the model draws moves its limits: a value outside them is refused by the Set.
    bool rangeItsOwn = false;
    // A value the row takes besides its range (the matched load's -1); NaN for none.
    double alsoTakes = std::numeric_limits<double>::quiet_NaN();

    bool countsIn(Mode mode) const;
    // Whether a commit takes the value in the mode; outside every mode's range, no commit does.
    bool takes(Mode mode, double value) const;
    bool outsideEveryMode(double value) const {
        return value != alsoTakes && (!atMost(floor, value) || !atMost(value, ceiling));
    }
    // A voltage across the load: its limits are those of a matched load, scaled by the load.
    bool acrossTheLoad() const;
    // The value a coerced row reads as: the oscillator's frequency word is a 48-bit fraction of its sample
    // clock, and the frequency it makes the greatest at most the value.
    double roundedDown(double value) const;
};

const std::vector<RangedAttribute>& rangedAttributes();
const RangedAttribute& rangedAttribute(ViAttr id);

// A choice in [least, end) drawn evenly whatever the size of the sequence, which shrinks towards least: the
// size scales only how many commands a sequence has, so that a short run reaches every row and value.
template <class T>
rc::Gen<T> anyIn(T least, T end) {
    return rc::gen::resize(rc::kNominalSize, rc::gen::inRange<T>(least, end));
}
// Heads or tails, whatever the size; shrinks towards false.
rc::Gen<bool> coin();

rc::Gen<double> valueFor(const RangedAttribute& attribute);
// Where a value of the row lies, for the tally of what was drawn: outside every mode, past a limit, at one,
// or inside (its lowest or highest fifth apart, over decades for a logarithmic row).
std::string valueClass(const RangedAttribute& row, double value);
// Every class valueFor() draws for the row.
std::vector<std::string> valueClasses(const RangedAttribute& row);
// The text a double is written as, exactly.
std::string exactText(double value);

}  // namespace sessionProperty
