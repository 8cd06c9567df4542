#include "builders/components/stdfunc/NcoSettingBuilders.h"

#include <cmath>

#include "builders/BuilderUtils.h"
#include "builders/settings/NcoPhaseWord.h"
#include "builders/utilities/RangeChecks.h"
#include "foundation/FixedPoint/CheckedIntegerConversion.h"
#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxVelmarQXFgenPlugin {
namespace {

constexpr std::int32_t kInvalidValue = qxerr::catalogue::ERR_INVALID_VALUE.code;
constexpr ValueRange<double> kDutyCyclePercent{0.0, 100.0};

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

NcoFrequencyBuilder::NcoFrequencyBuilder(midt::Dependency& parent, VelmarDeviceConstants& constants,
                                         const StdFuncPathInputs& path,
                                         midt::CoercedWriterAttributeRecruiterInterface<double>& frequency,
                                         midt::CoercedWriterRecruiterInterface<std::uint64_t>& ncoFrequency,
                                         midt::CoercedWriterRecruiterInterface<double>& minNcoFreq,
                                         midt::CoercedWriterRecruiterInterface<double>& maxNcoFreq)
    : BuilderBase(parent, "NCO Frequency Setting Builder"),
      dataClockFrequency_(getDependencyEnabled(), constants.dataClockFrequency),
      samplesPerCycle_(getDependencyEnabled(), constants.samplesPerCycle),
      limits_(getDependencyEnabled(), constants.ncoFrequencyConstants),
      path_(*this, path),
      frequency_(getDependencyEnabled(), frequency),
      ncoFrequency_(getDependencyEnabled(), ncoFrequency),
      minNcoFreq_(getDependencyEnabled(), minNcoFreq),
      maxNcoFreq_(getDependencyEnabled(), maxNcoFreq) {}

// The gain path is computed only for the waveforms whose limit it sets.
ValueRange<double> NcoFrequencyBuilder::rangeFor(WfmType waveform) const {
    const velmarConstants::NcoFrequencyConstants limits = limits_.get();
    const bool highGainPath = ncoMaximumDependsOnGainPath(waveform) && path_.useHighGainPath();
    return {limits.minimumFrequency, ncoMaximumFrequency(limits, waveform, highGainPath)};
}

void NcoFrequencyBuilder::write(std::uint64_t word, double frequency, double minimum, double maximum) {
    ncoFrequency_.set(word);
    frequency_.setCoerced(frequency);
    minNcoFreq_.set(minimum);
    maxNcoFreq_.set(maximum);
}

void NcoFrequencyBuilder::resolve() {
    const WfmType waveform = path_.waveform();
    if (waveform == WfmType::kDC) {
        const velmarConstants::NcoFrequencyConstants limits = limits_.get();
        return write(0, frequency_.getDesired(), limits.minimumFrequency, limits.maximumFrequency);
    }
    const ValueRange<double> range = rangeFor(waveform);
    const double frequency = enforceInRange(frequency_.getDesired(), identityOf(frequency_), range);
    double realised = 0.0;
    std::uint64_t word = 0;
    calculator_.calculate(realised, word, dataClockFrequency_.get(), samplesPerCycle_.get(), frequency,
                          range.minimum, range.maximum);
    write(word, realised, range.minimum, range.maximum);
}

// A DC waveform takes any frequency.
void NcoFrequencyBuilder::checkTrial(const AttributeIdentity& attribute, double trial) const {
    if (!reads(frequency_, attribute))
        return;
    const WfmType waveform = path_.waveform();
    if (waveform != WfmType::kDC)
        enforceInRange(trial, attribute, rangeFor(waveform));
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

void StdFuncDcValueBuilder::resolve() {
    const double vpp = validatedVpp_.get();
    const double offset = enforceDesiredInRange(dcOffset_, -0.5 * vpp, 0.5 * vpp);
    std::int32_t word = 0;
    if (std::isfinite(vpp) && vpp != 0.0) {
        const double fullScale = std::ldexp(1.0, static_cast<int>(bitWidth_.get())) - 1.0;
        word = truncateToInteger<std::int32_t>(offset * fullScale / vpp);
    }
    dcStdFuncValue_.set(static_cast<std::uint32_t>(word));
}

NcoSquareWaveBuilder::NcoSquareWaveBuilder(midt::Dependency& parent,
                                           midt::CoercedWriterAttributeRecruiterInterface<double>& dutyCycle,
                                           const StdFuncPathInputs& path,
                                           midt::CoercedReaderRecruiterInterface<double>& frequency,
                                           midt::CoercedReaderRecruiterInterface<double>& fallTime,
                                           midt::CoercedReaderRecruiterInterface<double>& riseTime,
                                           VelmarDeviceConstants& constants,
                                           ChannelEngineSettingsNodes& engineSettings)
    : BuilderBase(parent, "NCO Square Wave Setting Builder"),
      dutyCycle_(getDependencyEnabled(), dutyCycle),
      path_(*this, path),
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

void NcoSquareWaveBuilder::calculate(qxvelmarkbdtypes::SquareWaveSettings& square, double& realisedDutyCycle,
                                     double dutyCycle) const {
    enforceInRange(dutyCycle, identityOf(dutyCycle_), kDutyCyclePercent);
    calculator_.calculate(square.fallTimeScaleFactor, square.fallTimePrescale, square.riseTimeScaleFactor,
                          square.riseTimePrescale, square.highTimeEnd, square.fallEdgeEnd, square.lowTimeEnd,
                          realisedDutyCycle, frequency_.get(), fallTime_.get(), riseTime_.get(), dutyCycle,
                          minimumRiseTime_.get(), frontEndRiseTime_.get());
}

void NcoSquareWaveBuilder::resolve() {
    qxvelmarkbdtypes::SquareWaveSettings square{};
    double realisedDutyCycle = 0.0;
    if (path_.waveform() == WfmType::kSquare)
        calculate(square, realisedDutyCycle, dutyCycle_.getDesired());
    fallTimeScaleFactor_.set(square.fallTimeScaleFactor);
    fallTimePrescale_.set(square.fallTimePrescale);
    riseTimeScaleFactor_.set(square.riseTimeScaleFactor);
    riseTimePrescale_.set(square.riseTimePrescale);
    highTimeEnd_.set(square.highTimeEnd);
    fallEdgeEnd_.set(square.fallEdgeEnd);
    lowTimeEnd_.set(square.lowTimeEnd);
    dutyCycle_.setCoerced(realisedDutyCycle);
}

// Only a square wave has a duty cycle: a trial of it, or of what makes the waveform a square one, meets the
// limits the resolve applies to the square wave it would make.
void NcoSquareWaveBuilder::checkTrial(const AttributeIdentity& attribute, double trial) const {
    const bool ofDutyCycle = reads(dutyCycle_, attribute);
    if (!ofDutyCycle && !path_.readsWaveform(attribute))
        return;
    if ((ofDutyCycle ? path_.waveform() : path_.waveform(attribute, trial)) != WfmType::kSquare)
        return;
    qxvelmarkbdtypes::SquareWaveSettings square{};
    double realisedDutyCycle = 0.0;
    calculate(square, realisedDutyCycle, ofDutyCycle ? trial : dutyCycle_.getDesired());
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

void NcoPhaseBuilder::resolve() {
    const double phase = checkFiniteValue(startPhase_, kInvalidValue);
    const double adjustment = absoluteDelay_.getCoerced() +
                              lockstepIntegerSampleDelay_.get() * fineTimebaseAdjustmentRange_.getCoerced();
    double hardwarePhase = 0.0;
    double realised = phase;
    if (stdFuncWfmType_.get() != WfmType::kDC) {
        hardwarePhase = phase - adjustment / (1.0 / frequency_.get()) * 360.0;
        convertPhaseToNcoPhaseWord(&realised, phase);
    }
    const auto word = static_cast<std::uint32_t>(convertPhaseToNcoPhaseWord(nullptr, hardwarePhase));
    ncoPhase_.set(word);
    frequencyListStartPhase_.set(word);
    startPhase_.setCoerced(realised);
    lockstepAppliedAdjustmentInSeconds_.set(adjustment);
}

}  // namespace qxVelmarQXFgenPlugin
