/*
 * Turns a channel's standard-function attributes into oscillator settings: frequency word, mode
 * flags, DC level, square-wave edges and start phase. Each builder reads its inputs through
 * accessors and converts them in resolve; frequency, duty cycle and start phase also get their
 * realised value back as the coerced attribute. The frequency and square-wave builders both use
 * DesiredNcoFrequency, so they apply the same limits and reach the same realised frequency. Their
 * checkTrial methods put a proposed value through those limits without writing any node.
 */
#include "builders/components/stdfunc/NcoSettingBuilders.h"

#include <cmath>

#include "builders/BuilderUtils.h"
#include "builders/settings/NcoPhaseWord.h"
#include "builders/utilities/RangeChecks.h"
#include "foundation/FixedPoint/CheckedIntegerConversion.h"
#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// The code the phase builder passes to its check that the start phase is finite.
constexpr std::int32_t kInvalidValue = qxerr::catalogue::ERR_INVALID_VALUE.code;

// Each row of kModeFlags sets exactly one flag, so the modes exclude one another; a new row should
// keep to that.
struct NcoModeFlags {
    WfmType waveform;
    bool useSquareWave;
    bool useSineWave;
    bool useNoise;
    bool useDcStdFunc;
};

// Waveforms missing here are played from the lookup buffer: every flag false.
constexpr NcoModeFlags kModeFlags[] = {
    {WfmType::kSine, false, true, false, false},
    {WfmType::kSquare, true, false, false, false},
    {WfmType::kDC, false, false, false, true},
    {WfmType::kNoise, false, false, true, false},
};

NcoModeFlags modeFlagsOf(WfmType waveform) {
    for (const NcoModeFlags& flags : kModeFlags) {
        if (flags.waveform == waveform)
            return flags;
    }
    return {waveform, false, false, false, false};
}

}  // namespace

// The accessors are attached to the owning builder's node, not to one of this helper's own, so a
// changed device constant reruns the builder that holds the helper.
DesiredNcoFrequency::DesiredNcoFrequency(midt::BuilderBase& builder, VelmarDeviceConstants& constants,
                                         const DesiredStdFuncPath& path)
    : dataClockFrequency_(builder.getDependencyEnabled(), constants.dataClockFrequency),
      samplesPerCycle_(builder.getDependencyEnabled(), constants.samplesPerCycle),
      limits_(builder.getDependencyEnabled(), constants.ncoFrequencyConstants),
      path_(path) {}

// The gain path is computed only for the waveforms whose limit it sets.
ValueRange<double> DesiredNcoFrequency::rangeFor(WfmType waveform) const {
    const velmarConstants::NcoFrequencyConstants limits = limits_.get();
    const bool highGainPath = ncoMaximumDependsOnGainPath(waveform) && path_.useHighGainPath();
    return {limits.minimumFrequency, ncoMaximumFrequency(limits, waveform, highGainPath)};
}

// Yields the hardware word together with the frequency that word really produces. The request is
// checked against the waveform's range before it is converted, and the attribute identity goes
// into that check.
DesiredNcoFrequency::Word DesiredNcoFrequency::wordOf(double requested, const AttributeIdentity& attribute,
                                                      WfmType waveform) const {
    const ValueRange<double> range = rangeFor(waveform);
    const double frequency = enforceInRange(requested, attribute, range);
    Word word{0, 0.0};
    // The first two arguments are outputs. The calculator gets the same range the request has just
    // been checked against.
    calculator_.calculate(word.realised, word.word, dataClockFrequency_.get(), samplesPerCycle_.get(),
                          frequency, range.minimum, range.maximum);
    return word;
}

NcoFrequencyBuilder::NcoFrequencyBuilder(midt::Dependency& parent, VelmarDeviceConstants& constants,
                                         const StdFuncPathInputs& path,
                                         midt::CoercedWriterAttributeRecruiterInterface<double>& frequency,
                                         midt::CoercedWriterRecruiterInterface<std::uint64_t>& ncoFrequency,
                                         midt::CoercedWriterRecruiterInterface<double>& minNcoFreq,
                                         midt::CoercedWriterRecruiterInterface<double>& maxNcoFreq)
    : BuilderBase(parent, "NCO Frequency Setting Builder"),
      path_(*this, path),
      oscillator_(*this, constants, path_),
      frequency_(getDependencyEnabled(), frequency),
      ncoFrequency_(getDependencyEnabled(), ncoFrequency),
      minNcoFreq_(getDependencyEnabled(), minNcoFreq),
      maxNcoFreq_(getDependencyEnabled(), maxNcoFreq) {}

// Both ways through resolve end here, so the four nodes are written together, and only once
// nothing is left that could refuse the request.
void NcoFrequencyBuilder::write(std::uint64_t word, double frequency, double minimum, double maximum) {
    ncoFrequency_.set(word);
    frequency_.setCoerced(frequency);
    minNcoFreq_.set(minimum);
    maxNcoFreq_.set(maximum);
}

void NcoFrequencyBuilder::resolve() {
    const WfmType waveform = path_.waveform();
    // DC has no frequency to realise: the word is 0, the desired value is coerced to itself
    // unchecked, and the published maximum is the general one rather than one worked out for the
    // waveform.
    if (waveform == WfmType::kDC) {
        const velmarConstants::NcoFrequencyConstants limits = oscillator_.limits();
        return write(0, frequency_.getDesired(), limits.minimumFrequency, limits.maximumFrequency);
    }
    // Computed here for publishing; wordOf computes it again for its own check from the same
    // inputs, so the published limits are the ones applied.
    const ValueRange<double> range = oscillator_.rangeFor(waveform);
    const DesiredNcoFrequency::Word word =
        oscillator_.wordOf(frequency_.getDesired(), identityOf(frequency_), waveform);
    write(word.word, word.realised, range.minimum, range.maximum);
}

// A DC waveform takes any frequency.
void NcoFrequencyBuilder::checkTrial(const AttributeIdentity& attribute, double trial) const {
    if (!reads(frequency_, attribute))
        return;
    // The trial is held against the waveform now in force, since only the frequency is being
    // tried.
    const WfmType waveform = path_.waveform();
    if (waveform != WfmType::kDC)
        enforceInRange(trial, attribute, oscillator_.rangeFor(waveform));
}

NcoWaveformTypeBuilder::NcoWaveformTypeBuilder(midt::Dependency& parent,
                                               midt::CoercedReaderRecruiterInterface<WfmType>& stdFuncWfmType,
                                               ChannelEngineSettingsNodes& engineSettings)
    : BuilderBase(parent, "NCO Waveform Type Builder"),
      stdFuncWfmType_(getDependencyEnabled(), stdFuncWfmType),
      useSquareWave_(getDependencyEnabled(), engineSettings.useSquareWave),
      useSineWave_(getDependencyEnabled(), engineSettings.useSineWave),
      useNoise_(getDependencyEnabled(), engineSettings.useNoise),
      useDcStdFunc_(getDependencyEnabled(), engineSettings.useDcStdFunc) {}

void NcoWaveformTypeBuilder::resolve() {
    // All four flags are written on every run: going from sine to square clears useSineWave in the
    // same pass that sets useSquareWave.
    const NcoModeFlags flags = modeFlagsOf(stdFuncWfmType_.get());
    useSquareWave_.set(flags.useSquareWave);
    useSineWave_.set(flags.useSineWave);
    useNoise_.set(flags.useNoise);
    useDcStdFunc_.set(flags.useDcStdFunc);
}

StdFuncDcValueBuilder::StdFuncDcValueBuilder(
    midt::Dependency& parent, midt::DesiredReaderAttributeRecruiterInterface<double>& dcOffset,
    midt::CoercedReaderRecruiterInterface<double>& validatedVpp,
    midt::CoercedReaderRecruiterInterface<unsigned long>& bitWidth,
    midt::CoercedWriterRecruiterInterface<std::uint32_t>& dcStdFuncValue)
    : BuilderBase(parent, "StdFuncDcValueBuilder"),
      dcOffset_(getDependencyEnabled(), dcOffset),
      validatedVpp_(getDependencyEnabled(), validatedVpp),
      bitWidth_(getDependencyEnabled(), bitWidth),
      dcStdFuncValue_(getDependencyEnabled(), dcStdFuncValue) {}

// Expresses the DC offset as a fraction of the peak-to-peak span and scales it to a signed word.
// As the offset is held to half the span either way, the word stays within half of full scale.
void StdFuncDcValueBuilder::resolve() {
    const double vpp = validatedVpp_.get();
    // A vpp of 2.0 admits offsets from -1.0 to 1.0. The check precedes the guard on the division,
    // so it applies at a vpp of 0 too, where both limits are 0.
    const double offset = enforceDesiredInRange(dcOffset_, -0.5 * vpp, 0.5 * vpp);
    std::int32_t word = 0;
    // Keeps the division away from a zero or non-finite vpp; the word then stays 0.
    if (std::isfinite(vpp) && vpp != 0.0) {
        // With 18 bits full scale is 262143, so an offset of 0.5 at a vpp of 2.0 gives 65535.75,
        // which is cut to 65535.
        const double fullScale = std::ldexp(1.0, static_cast<int>(bitWidth_.get())) - 1.0;
        word = truncateToInteger<std::int32_t>(offset * fullScale / vpp);
    }
    // The node is unsigned, so a negative word travels as its two's complement pattern: -1 becomes
    // 0xFFFFFFFF.
    dcStdFuncValue_.set(static_cast<std::uint32_t>(word));
}

// The frequency is taken as desired, not as coerced: the builder works out the realised value
// through its own oscillator_ and so does not rely on the coerced result of the frequency builder.
NcoSquareWaveBuilder::NcoSquareWaveBuilder(midt::Dependency& parent,
                                           midt::CoercedWriterAttributeRecruiterInterface<double>& dutyCycle,
                                           const StdFuncPathInputs& path,
                                           midt::DesiredReaderAttributeRecruiterInterface<double>& frequency,
                                           midt::DesiredReaderAttributeRecruiterInterface<double>& fallTime,
                                           midt::DesiredReaderAttributeRecruiterInterface<double>& riseTime,
                                           VelmarDeviceConstants& constants,
                                           ChannelEngineSettingsNodes& engineSettings)
    : BuilderBase(parent, "NCO Square Wave Setting Builder"),
      dutyCycle_(getDependencyEnabled(), dutyCycle),
      path_(*this, path),
      oscillator_(*this, constants, path_),
      frequency_(getDependencyEnabled(), frequency),
      fallTime_(getDependencyEnabled(), fallTime),
      riseTime_(getDependencyEnabled(), riseTime),
      minimumRiseTime_(getDependencyEnabled(), constants.minimumRiseTimeAllowed),
      frontEndRiseTime_(getDependencyEnabled(), constants.frontEndRiseTime),
      fallTimeScaleFactor_(getDependencyEnabled(), engineSettings.fallTimeScaleFactor),
      fallTimePrescale_(getDependencyEnabled(), engineSettings.fallTimePrescale),
      riseTimeScaleFactor_(getDependencyEnabled(), engineSettings.riseTimeScaleFactor),
      riseTimePrescale_(getDependencyEnabled(), engineSettings.riseTimePrescale),
      highTimeEnd_(getDependencyEnabled(), engineSettings.highTimeEnd),
      fallEdgeEnd_(getDependencyEnabled(), engineSettings.fallEdgeEnd),
      lowTimeEnd_(getDependencyEnabled(), engineSettings.lowTimeEnd) {}

NcoSquareWaveBuilder::Request NcoSquareWaveBuilder::desired() const {
    // The braces fill Request by position, so this order must follow the order of its members; all
    // are doubles, and the compiler would not notice a swap.
    return {dutyCycle_.getDesired(), frequency_.getDesired(), fallTime_.getDesired(), riseTime_.getDesired()};
}

// Finds the field of the request that an attribute feeds, or null when it feeds none. The pointer
// leads into the caller's object and is valid only as long as that object is.
double* NcoSquareWaveBuilder::placeOf(Request& request, const AttributeIdentity& attribute) const {
    if (reads(dutyCycle_, attribute))
        return &request.dutyCycle;
    if (reads(frequency_, attribute))
        return &request.frequency;
    if (reads(fallTime_, attribute))
        return &request.fallTime;
    if (reads(riseTime_, attribute))
        return &request.riseTime;
    return nullptr;
}

// The frequency is the oscillator's, as its word makes it; its own limits come first, as the frequency
// builder's do.
void NcoSquareWaveBuilder::calculate(qxvelmarkbdtypes::SquareWaveSettings& square, double& realisedDutyCycle,
                                     const Request& request) const {
    const AttributeIdentity frequency = identityOf(frequency_);
    // kSquare is named outright instead of asking path_: while a change of waveform is being
    // tried, the waveform in force may still be another one.
    const double realised = oscillator_.wordOf(request.frequency, frequency, WfmType::kSquare).realised;
    // The duty cycle is judged at the realised frequency, because the edges are laid out in the
    // period the oscillator really makes. The frequency as requested goes along with its identity.
    enforceNcoSquareDutyCycle(request.dutyCycle, identityOf(dutyCycle_), realised, request.fallTime,
                              request.riseTime, {frequency, request.frequency});
    // The arguments up to realisedDutyCycle are outputs; the rest are the realised frequency, the
    // request and the two device rise times.
    calculator_.calculate(square.fallTimeScaleFactor, square.fallTimePrescale, square.riseTimeScaleFactor,
                          square.riseTimePrescale, square.highTimeEnd, square.fallEdgeEnd, square.lowTimeEnd,
                          realisedDutyCycle, realised, request.fallTime, request.riseTime, request.dutyCycle,
                          minimumRiseTime_.get(), frontEndRiseTime_.get());
}

void NcoSquareWaveBuilder::resolve() {
    // Zeroed so that any waveform but a square one writes zeros to all seven settings and a
    // coerced duty cycle of 0.0, which clears what an earlier square wave left.
    qxvelmarkbdtypes::SquareWaveSettings square{};
    double realisedDutyCycle = 0.0;
    if (path_.waveform() == WfmType::kSquare)
        calculate(square, realisedDutyCycle, desired());
    // The writes start only after calculate has returned, so a refused request changes none of
    // these nodes.
    fallTimeScaleFactor_.set(square.fallTimeScaleFactor);
    fallTimePrescale_.set(square.fallTimePrescale);
    riseTimeScaleFactor_.set(square.riseTimeScaleFactor);
    riseTimePrescale_.set(square.riseTimePrescale);
    highTimeEnd_.set(square.highTimeEnd);
    fallEdgeEnd_.set(square.fallEdgeEnd);
    lowTimeEnd_.set(square.lowTimeEnd);
    dutyCycle_.setCoerced(realisedDutyCycle);
}

// Only a square wave has a duty cycle: a trial of what it is made of, or of what makes the waveform a square
// one, meets the limits the resolve applies to the square wave it would make.
void NcoSquareWaveBuilder::checkTrial(const AttributeIdentity& attribute, double trial) const {
    Request request = desired();
    // The pointer leads into the local copy, so storing the trial there changes what calculate
    // sees and leaves the attribute alone.
    double* const tried = placeOf(request, attribute);
    // An attribute outside the four still counts when the choice of waveform reads it, since it
    // may turn the waveform into a square one.
    if (tried == nullptr && !path_.readsWaveform(attribute))
        return;
    if (tried != nullptr)
        *tried = trial;
    // While a sine is in force, trying a duty cycle ends here; trying a change that makes the
    // waveform square goes on and checks all four desired values together.
    if ((tried != nullptr ? path_.waveform() : path_.waveform(attribute, trial)) != WfmType::kSquare)
        return;
    // Both results are thrown away; the call is made for the errors it raises.
    qxvelmarkbdtypes::SquareWaveSettings square{};
    double realisedDutyCycle = 0.0;
    calculate(square, realisedDutyCycle, request);
}

NcoPhaseBuilder::NcoPhaseBuilder(
    midt::Dependency& parent, midt::CoercedReaderRecruiterInterface<WfmType>& stdFuncWfmType,
    midt::CoercedReaderRecruiterInterface<double>& frequency,
    midt::CoercedReaderAttributeRecruiterInterface<double>& fineTimebaseAdjustmentRange,
    midt::CoercedReaderAttributeRecruiterInterface<double>& absoluteDelay,
    midt::CoercedReaderRecruiterInterface<std::uint16_t>& lockstepIntegerSampleDelay,
    midt::CoercedWriterAttributeRecruiterInterface<double>& startPhase,
    midt::CoercedWriterRecruiterInterface<std::uint32_t>& ncoPhase,
    midt::CoercedWriterRecruiterInterface<std::uint32_t>& frequencyListStartPhase,
    midt::CoercedWriterRecruiterInterface<double>& lockstepAppliedAdjustmentInSeconds)
    : BuilderBase(parent, "NCO Phase Setting Builder"),
      stdFuncWfmType_(getDependencyEnabled(), stdFuncWfmType),
      frequency_(getDependencyEnabled(), frequency),
      fineTimebaseAdjustmentRange_(getDependencyEnabled(), fineTimebaseAdjustmentRange),
      absoluteDelay_(getDependencyEnabled(), absoluteDelay),
      lockstepIntegerSampleDelay_(getDependencyEnabled(), lockstepIntegerSampleDelay),
      startPhase_(getDependencyEnabled(), startPhase),
      ncoPhase_(getDependencyEnabled(), ncoPhase),
      frequencyListStartPhase_(getDependencyEnabled(), frequencyListStartPhase),
      lockstepAppliedAdjustmentInSeconds_(getDependencyEnabled(), lockstepAppliedAdjustmentInSeconds) {}

// Derives two phases from one request: the hardware word, shifted to make up for the delays, and
// the coerced start phase, which leaves the shift out so that the user reads back the phase asked
// for as the word can represent it.
void NcoPhaseBuilder::resolve() {
    const double phase = checkFiniteValue(startPhase_, kInvalidValue);
    // In seconds: the absolute delay plus a whole number of steps. A delay of 1 ns with 2 steps of
    // 0.5 ns makes 2 ns.
    const double adjustment = absoluteDelay_.getCoerced() +
                              lockstepIntegerSampleDelay_.get() * fineTimebaseAdjustmentRange_.getCoerced();
    // These starting values are the DC result: a word made from phase 0 and a start phase coerced
    // to itself.
    double hardwarePhase = 0.0;
    double realised = phase;
    if (stdFuncWfmType_.get() != WfmType::kDC) {
        // The delay divided by the period is a number of cycles, and 360 turns it into degrees. At
        // 10 MHz the period is 100 ns, so 25 ns takes off 90 degrees and a phase of 30 becomes
        // -60.
        hardwarePhase = phase - adjustment / (1.0 / frequency_.get()) * 360.0;
        // Called for the realised phase alone; the returned word is dropped because the hardware
        // gets the word of the shifted phase.
        convertPhaseToNcoPhaseWord(&realised, phase);
    }
    const auto word = static_cast<std::uint32_t>(convertPhaseToNcoPhaseWord(nullptr, hardwarePhase));
    // Both phase nodes take the same word, so a frequency list starts with the same delay
    // correction as the plain oscillator.
    ncoPhase_.set(word);
    frequencyListStartPhase_.set(word);
    startPhase_.setCoerced(realised);
    // Published for DC as well, although the shift is not applied to its phase.
    lockstepAppliedAdjustmentInSeconds_.set(adjustment);
}

}  // namespace qxVelmarQXFgenPlugin
