// Scripts, arbitrary sequences and frequency lists: each change is refused first while the board
// generates, and returns the session to configuring, so the next initiate verifies and commits again.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "foundation/FixedPoint/CompareDoubles.h"
#include "foundation/constants/AttributeIds.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/ParameterValidation.h"
#include "frameworks/enums/WfmType.h"
#include "session/SessionErrors.h"
#include "session/VelmarQXFgenSession.h"

namespace qxVelmarQXFgenPlugin {
namespace sequenceOperations {

// Creates and removes arbitrary sequences, scripts and frequency lists on behalf of the session.
// The arguments that can be judged by themselves are checked first, and the change then runs as a
// closure given to changeWhileStopped. A new sequence is checked twice: by its values alone before
// the closure, and against the lengths of its waveforms inside it, where the waveform table is
// consulted. Array checks wrap an entry in an ArrayElement with its bounds and hand it to
// requireWithinLimits, which throws the catalogue entry chosen by the call.
constexpr std::int32_t kMaximumSequenceLength = 65535;
constexpr std::int64_t kMaximumLoopCount = 16777215;
constexpr std::int32_t kMaximumFrequencyListLength = 1024;
// clearArbSequence compares a handle with this before it deletes by handle, so this one value
// can't address a single sequence.
constexpr std::uint32_t kAllSequences = 0xFFFFFFFF;
// Frequency list handles are signed here, so the value for all of them is -1, compared before any
// single deletion.
constexpr std::int32_t kAllFrequencyLists = -1;

// One element of an array as the caller gave it, and the values it may take.
template <typename Value>
struct ArrayElement {
    const char* array;
    std::int32_t index;
    // Sequence elements use a 64-bit value, which holds int32 counts, uint32 lengths and a bound
    // such as played - 1 without wrapping.
    Value value;
    Value minimum;
    Value maximum;
};
using SequenceElement = ArrayElement<std::int64_t>;
// Compared within 1e-12 relative, as the verify compares them; not a number is never within.
using StepElement = ArrayElement<double>;

// Both ends are accepted, so a loop count of 1 and one of 16777215 pass, while 0 and 16777216 are
// refused.
bool isWithinLimits(const SequenceElement& element) {
    return element.value >= element.minimum && element.value <= element.maximum;
}
// Overload resolution on the element's type brings floating-point elements here and keeps the
// exact comparison for integers.
bool isWithinLimits(const StepElement& element) {
    return !isOutsideLimits(element.value, element.minimum, element.maximum);
}

// This pair of overloads lets the requireWithinLimits template report a value in its own type;
// without the double one, a frequency would be cut to an integer in the message.
void addValueUsage(qxerr::ElaborationBuilder& b, const char* usage, std::int64_t value) {
    b.addUsageInt64(usage, value);
}
void addValueUsage(qxerr::ElaborationBuilder& b, const char* usage, double value) {
    b.addUsageDouble(usage, value);
}

// A refusal names the element: its array, its index, its value and its limits.
template <const qxerr::CatalogueEntry& kRefusal, typename Value>
void requireWithinLimits(const ArrayElement<Value>& element) {
    if (isWithinLimits(element))
        return;
    // The catalogue entry is a template argument, so one body serves all the element checks and
    // each call fixes its own error at compile time.
    QXERR_THROW_ENTRY(kRefusal, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageString("kUsageTypeParameterName", element.array)
            .addUsageInt32("kUsageTypeIndex", element.index);
        addValueUsage(b, "kUsageTypeInvalidValue", element.value);
        addValueUsage(b, "kUsageTypeMinValue", element.minimum);
        addValueUsage(b, "kUsageTypeMaxValue", element.maximum);
    });
}

// The largest int32 held in 64 bits. An int32 element can't exceed it, so where it is the maximum
// only the lower bound can refuse.
constexpr std::int64_t kNoLimit = std::numeric_limits<std::int32_t>::max();

// What each element's value alone allows; the waveforms' lengths are checked once they are found.
void checkSequenceSteps(std::int32_t length, const std::uint32_t* loopCounts,
                        const std::int32_t* sampleCounts, const std::int32_t* markerLocations) {
    // The first offending index is reported, and at one index the loop count comes before the
    // sample count and the marker. A loop count of 0xFFFFFFFF is cast to -1, falls below the
    // minimum of 1 and is reported as -1 rather than 4294967295.
    for (std::int32_t i = 0; i < length; ++i) {
        // The header's loop counts are ViInt32: a negative one is named as given.
        requireWithinLimits<qxerr::catalogue::kFgenErrorInvalidLoopCount>(
            SequenceElement{"loopCounts", i, static_cast<std::int32_t>(loopCounts[i]), 1, kMaximumLoopCount});
        // The array is optional, and null skips the check. Zero passes because it asks for the
        // whole waveform; refusing negatives here is also what lets the counts be converted to
        // unsigned later.
        if (sampleCounts)
            requireWithinLimits<qxerr::catalogue::kErrorInvalidSampleCount>(
                SequenceElement{"sampleCounts", i, sampleCounts[i], 0, kNoLimit});
        // Also optional. The lowest accepted location is -1, one below the first sample's index of
        // 0; the upper bound has to wait until the number of samples played is known.
        if (markerLocations)
            requireWithinLimits<qxerr::catalogue::kErrorInvalidMarkerLocation>(
                SequenceElement{"markerLocations", i, markerLocations[i], -1, kNoLimit});
    }
}

// Each step plays its sample count of its waveform (all of it for 0) and marks a sample it plays.
void checkStepsFitTheirWaveforms(WaveformTableInterface& waveforms, std::int32_t length,
                                 const std::uint32_t* waveformHandles, const std::int32_t* sampleCounts,
                                 const std::int32_t* markerLocations) {
    for (std::int32_t i = 0; i < length; ++i) {
        // The length is widened to a signed 64-bit value, so the subtraction and the comparisons
        // below are done in signed arithmetic.
        const std::int64_t waveformLength =
            waveforms.findWaveformEntryByHandle(waveformHandles[i])->second->getMetaData().length;
        // With a waveform of 1000 samples, a count of 0 or no array gives played = 1000 and
        // markers from -1 to 999; a count of 400 gives markers from -1 to 399.
        const std::int64_t played = sampleCounts && sampleCounts[i] > 0 ? sampleCounts[i] : waveformLength;
        // This must come before the marker check: a count of 1200 on a 1000-sample waveform would
        // otherwise allow markers up to 1199, beyond the waveform's end.
        if (sampleCounts)
            requireWithinLimits<qxerr::catalogue::kErrorInvalidSampleCount>(
                SequenceElement{"sampleCounts", i, sampleCounts[i], 0, waveformLength});
        if (markerLocations)
            requireWithinLimits<qxerr::catalogue::kErrorInvalidMarkerLocation>(
                SequenceElement{"markerLocations", i, markerLocations[i], -1, played - 1});
    }
}

// Every step as the board can play it; a verify holds the frequencies to the gain path it selects too.
void checkFrequencyListSteps(std::int32_t length, const double* frequencies, const double* durations,
                             const FrequencyListStepLimits& limits) {
    // Stops at the first step out of range, its frequency judged before its duration. Both arrays
    // must hold length entries, which the caller ensures by checking the length and the pointers
    // beforehand.
    for (std::int32_t i = 0; i < length; ++i) {
        requireWithinLimits<qxerr::catalogue::ERR_INVALID_VALUE>(StepElement{
            "frequencies", i, frequencies[i], limits.frequency.minimum, limits.frequency.maximum});
        requireWithinLimits<qxerr::catalogue::kErrorInvalidStepDuration>(
            StepElement{"durations", i, durations[i], limits.duration.minimum, limits.duration.maximum});
    }
}

// Copies a caller's array into a vector, converting each element to Out. The length must already
// be known to be positive and within the caller's array.
template <typename Out, typename In>
std::vector<Out> listOf(const In* values, std::int32_t length) {
    // An optional array that was not given becomes an empty list, which keeps it distinct from an
    // array of zeros.
    if (!values)
        return {};
    return std::vector<Out>(values, values + length);
}

// This table decides which shapes are accepted and also supplies the valid values listed in the
// refusal, so a shape added here changes both together.
constexpr WfmType kStandardFunctionWaveforms[] = {WfmType::kSine,   WfmType::kSquare,   WfmType::kTriangle,
                                                  WfmType::kRampUp, WfmType::kRampDown, WfmType::kDC,
                                                  WfmType::kNoise,  WfmType::kUser};

// A shape of the standard function; another is refused naming it and the shapes there are, by their
// value names.
void requireStandardFunctionWaveform(std::int32_t waveform) {
    if (std::find(std::begin(kStandardFunctionWaveforms), std::end(kStandardFunctionWaveforms),
                  static_cast<WfmType>(waveform)) != std::end(kStandardFunctionWaveforms))
        return;
    QXERR_THROW_ENTRY(qxerr::catalogue::kFgenErrorInvalidWaveformData, [&](qxerr::ElaborationBuilder& b) {
        std::vector<std::int32_t> shapes;
        // The usage takes plain integers, so the shapes are converted one by one; the attribute id
        // passed with them ties the numbers to that attribute's values.
        for (const WfmType shape : kStandardFunctionWaveforms)
            shapes.push_back(static_cast<std::int32_t>(shape));
        b.addUsageString("kUsageTypeParameterName", "waveform")
            .addUsageEnum("kUsageTypeInvalidValue", waveform, attributeId::kFuncWaveform)
            .addUsageEnumArray("kUsageTypeValidValues", shapes, attributeId::kFuncWaveform);
    });
}

}  // namespace sequenceOperations

// Works from the cheapest check to the most dependent: length, required pointers, element values,
// channels, then waveform lengths. The output handle is assigned last, so a refusal at any of
// these steps leaves the caller's handle as it was.
void VelmarQXFgenSession::createArbSequence(const char* channels, std::int32_t length,
                                            const std::uint32_t* waveformHandles,
                                            const std::uint32_t* loopCounts, const std::int32_t* sampleCounts,
                                            const std::int32_t* markerLocations,
                                            std::int32_t* coercedMarkerLocations, std::uint32_t& handle) {
    // The length bounds every loop and copy over the caller's arrays, so it has to be accepted
    // before one of them is read. Lengths from 1 to 65535 pass.
    if (length < 1 || length > sequenceOperations::kMaximumSequenceLength) {
        QXERR_THROW_ENTRY(
            qxerr::catalogue::kFgenErrorInvalidSequenceLength, [&](qxerr::ElaborationBuilder& b) {
                b.addUsageString("kUsageTypeParameterName", "sequenceLength")
                    .addUsageInt32("kUsageTypeInvalidValue", length)
                    .addUsageInt32("kUsageTypeMinValue", 1)
                    .addUsageInt32("kUsageTypeMaxValue", sequenceOperations::kMaximumSequenceLength);
            });
    }
    // Handles and loop counts are required. The sample counts, marker locations and coerced
    // locations may be null, and the code below tests them before use.
    hedera::parameterValidation::throwIfNull(waveformHandles, "waveformHandlesArray");
    hedera::parameterValidation::throwIfNull(loopCounts, "loopCountsArray");
    sequenceOperations::checkSequenceSteps(length, loopCounts, sampleCounts, markerLocations);
    requireAllChannels(channels);
    // The waveform lookups and the creation share one closure, so the steps are checked against
    // the table in the same stopped state in which the sequence is made.
    changeWhileStopped([&] {
        sequenceOperations::checkStepsFitTheirWaveforms(wfmEngine().getWaveformTable(), length,
                                                        waveformHandles, sampleCounts, markerLocations);
        // The record is held by reference and read only within this closure; the session keeps no
        // copy of it.
        const SequenceRecord& sequence =
            wfmEngine().createSequence(static_cast<std::uint32_t>(length),
                                       sequenceOperations::listOf<std::uint32_t>(waveformHandles, length),
                                       sequenceOperations::listOf<std::uint32_t>(loopCounts, length),
                                       sequenceOperations::listOf<std::uint32_t>(sampleCounts, length),
                                       sequenceOperations::listOf<std::int32_t>(markerLocations, length));
        // The locations are read back from the created steps rather than from the caller's input,
        // so they show what the engine recorded. The caller's buffer needs room for one entry per
        // step.
        if (coercedMarkerLocations) {
            std::transform(sequence.steps.begin(), sequence.steps.end(), coercedMarkerLocations,
                           [](const SequenceStep& step) { return step.getMarkerLocation(); });
        }
        handle = sequence.getHandle();
    });
}

// The channel string is checked before anything is removed, so a call that names only some of the
// channels deletes nothing.
void VelmarQXFgenSession::clearArbSequence(const char* channels, std::uint32_t handle) {
    requireAllChannels(channels);
    changeWhileStopped([&] {
        // The comparison is made on the unsigned handle, before the cast to the signed type
        // deleteSequence takes.
        if (handle == sequenceOperations::kAllSequences)
            wfmEngine().clearSequences();
        else
            wfmEngine().deleteSequence(static_cast<std::int32_t>(handle));
    });
}

void VelmarQXFgenSession::writeScript(const char* channels, const char* script) {
    requireAllChannels(channels);
    // A null script is passed on as empty text, so the engine isn't handed a null pointer and
    // decides itself what to do with an empty script.
    changeWhileStopped([&] { wfmEngine().writeScript(script ? script : ""); });
}

void VelmarQXFgenSession::deleteScript(const char* channels, const char* scriptName) {
    requireAllChannels(channels);
    // As with writeScript, a null name reaches the engine as an empty one.
    changeWhileStopped([&] { wfmEngine().deleteScript(scriptName ? scriptName : ""); });
}

// The shape has to be accepted before the steps are judged, because the frequency and duration
// limits are looked up for that shape. The new handle is written by the engine through the
// reference it is given.
void VelmarQXFgenSession::createFreqList(const char* channels, std::int32_t waveform, std::int32_t length,
                                         const double* frequencies, const double* durations,
                                         std::int32_t& handle) {
    requireAllChannels(channels);
    sequenceOperations::requireStandardFunctionWaveform(waveform);
    // Between 1 and 1024 steps are accepted. This precedes the step checks, which read that many
    // entries from both arrays.
    if (length < 1 || length > sequenceOperations::kMaximumFrequencyListLength) {
        QXERR_THROW_ENTRY(
            qxerr::catalogue::kErrorInvalidFrequencyListLength, [&](qxerr::ElaborationBuilder& b) {
                b.addUsageInt32("kUsageTypeInvalidValue", length)
                    .addUsageInt32("kUsageTypeMinValue", 1)
                    .addUsageInt32("kUsageTypeMaxValue", sequenceOperations::kMaximumFrequencyListLength);
            });
    }
    hedera::parameterValidation::throwIfNull(frequencies, "frequencies");
    hedera::parameterValidation::throwIfNull(durations, "durations");
    // The steps are checked before changeWhileStopped is entered, so a bad frequency or duration
    // doesn't return the session to configuring.
    sequenceOperations::checkFrequencyListSteps(
        length, frequencies, durations, expert_.frequencyListStepLimits(static_cast<WfmType>(waveform)));
    changeWhileStopped([&] {
        // The engine receives its own vectors, so the caller's arrays are read only during this
        // call.
        board_->frequencyListEngine().createFrequencyList(
            waveform, sequenceOperations::listOf<double>(frequencies, length),
            sequenceOperations::listOf<double>(durations, length), handle);
    });
}

void VelmarQXFgenSession::clearFreqList(const char* channels, std::int32_t handle) {
    requireAllChannels(channels);
    changeWhileStopped([&] {
        FrequencyListGenerationEngineInterface& engine = board_->frequencyListEngine();
        // The value for all lists is tested first; any other handle goes to the engine unchanged,
        // which judges whether it names a list.
        if (handle == sequenceOperations::kAllFrequencyLists)
            engine.clearFrequencyLists();
        else
            engine.deleteFrequencyList(handle);
    });
}

}  // namespace qxVelmarQXFgenPlugin
