/*
 * Computes, for the arbitrary-waveform and the standard-function output path, which front-end
 * settings realise the requested voltage and offset. In each chain a range check publishes the
 * validated peak-to-peak voltage and offset, AnalogPathBuilder turns that voltage into a gain
 * path, and a gain and offset builder passes both results to the calibration store. The builders
 * exchange values through the chain's feature nodes, not by calling each other. Each resolve
 * finishes its tests before it writes. The checkTrial methods run the tests for a proposed
 * attribute value and write no node.
 */
#include "builders/components/outputPath/SignalPathBuilder.h"

#include "builders/components/outputPath/OutputPathModes.h"
#include "builders/utilities/AttributeErrorInfo.h"
#include "builders/utilities/ChoiceEntries.h"
#include "builders/utilities/RangeChecks.h"
#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// The arbitrary-waveform chain keeps its front-end filter on.
constexpr bool kArbitraryChainFilterEnabled = true;

// The settings of a chain that computes nothing in the current output mode.
constexpr qxvelmarkbdtypes::DigitalCorrectionSettings kUnityDigitalCorrection{.gain = 0x4000};

}  // namespace

AnalogPathBuilder::AnalogPathBuilder(
    OutputPathBoardInterface& board, midt::Dependency& parent,
    midt::DesiredReaderAttributeRecruiterInterface<AnalogPath>& analogPath,
    midt::CoercedReaderRecruiterInterface<std::vector<AnalogPath>>& allowedAnalogPaths,
    ChannelFeatureNodes& channelNodes, AnalogFeatureNodes& chain, OutputModePredicate usesChain,
    std::uint32_t channel)
    : BuilderBase(parent, "Analog Path Builder"),
      board_(board),
      outputMode_(getDependencyEnabled(), channelNodes.outputMode),
      usesChain_(usesChain),
      analogPath_(getDependencyEnabled(), analogPath),
      allowedAnalogPaths_(getDependencyEnabled(), allowedAnalogPaths),
      afeFilterEnabled_(getDependencyEnabled(), chain.afeFilterEnabled),
      validatedVpp_(getDependencyEnabled(), chain.validatedVpp),
      impedanceFactor_(getDependencyEnabled(), channelNodes.impedanceFactor),
      coercedAnalogPath_(getDependencyEnabled(), chain.coercedAnalogPath),
      useHighGainPath_(getDependencyEnabled(), chain.useHighGainPath),
      forceHighGain_(getDependencyEnabled(), chain.forceHighGain),
      channel_(channel) {}

// Tests only the path against the allowed ones; the voltage is not consulted here, while resolve
// also weighs it through chooseGainPath. A trial of another attribute passes untouched.
void AnalogPathBuilder::checkTrial(const AttributeIdentity& attribute, double trial) const {
    if (reads(analogPath_, attribute))
        refuseUnlessAllowed(identityOf(analogPath_), trialAs<AnalogPath>(trial), allowedAnalogPaths_.get());
}

// The braced initialiser evaluates its members from left to right, so a path outside the allowed
// ones is refused before the voltage, the impedance factor or the output mode is read. The last
// member tells chooseGainPath whether this chain carries the signal.
void AnalogPathBuilder::resolve() {
    const AttributeIdentity path = identityOf(analogPath_);
    const signalPath::GainPathRequest request{
        checkedChoice(path, analogPath_.getDesired(), allowedAnalogPaths_.get()), afeFilterEnabled_.get(),
        validatedVpp_.get(), impedanceFactor_.get(), usesChain_(outputMode_.get())};
    // The choice must come before the three writes below: if it refuses, the chain's nodes keep
    // what they held.
    const signalPath::GainPathChoice choice = signalPath::chooseGainPath(board_, channel_, path, request);
    // The published path is one of the two fixed ones, also when the main path was asked for, so
    // readers of the coerced path need not handle the main path.
    coercedAnalogPath_.set(choice.useHighGain ? AnalogPath::kFixedHighGainAnalogPath
                                              : AnalogPath::kFixedLowGainAnalogPath);
    useHighGainPath_.set(choice.useHighGain);
    forceHighGain_.set(choice.forceHighGain);
}

namespace signalPath {

VoltageLimits::VoltageLimits(midt::DependencyEnabledInterface& builder, VelmarDeviceConstants& constants,
                             const ImpedanceAttributes& impedances, AnalogFeatureNodes& chain)
    : range_(builder, constants, impedances),
      validatedVpp_(builder, chain.validatedVpp),
      validatedOffset_(builder, chain.validatedOffset) {}

// Takes values the caller has already tested and tests nothing itself, so a caller must finish its
// checks on both before calling.
void VoltageLimits::write(double validatedVpp, double validatedOffset) {
    validatedVpp_.set(validatedVpp);
    validatedOffset_.set(validatedOffset);
}

// The accessors register with the builder that owns this object, which makes the chain's nodes
// inputs and outputs of that builder. For the arbitrary-waveform chain the gain attribute arrives
// as the amplitude; the voltage used in the calculation still comes from the chain's validated
// node, already in peak-to-peak volts.
GainAndOffsetCalculation::GainAndOffsetCalculation(
    midt::DependencyEnabledInterface& builder,
    midt::CoercedReaderAttributeRecruiterInterface<double>& digitalGain,
    midt::CoercedReaderRecruiterInterface<double>& impedanceFactor, AnalogFeatureNodes& chain,
    midt::CoercedWriterAttributeRecruiterInterface<double>& amplitude,
    midt::CoercedWriterAttributeRecruiterInterface<double>& offset)
    : digitalGain_(builder, digitalGain),
      impedanceFactor_(builder, impedanceFactor),
      validatedVpp_(builder, chain.validatedVpp),
      validatedOffset_(builder, chain.validatedOffset),
      useHighGainPath_(builder, chain.useHighGainPath),
      forceHighGain_(builder, chain.forceHighGain),
      afeFilterEnabled_(builder, chain.afeFilterEnabled),
      amplitude_(builder, amplitude),
      offset_(builder, offset),
      gainSettings_(builder, chain.gainSettings),
      offsetCode_(builder, chain.offset),
      digitalCorrectionSettings_(builder, chain.digitalCorrectionSettings) {}

void GainAndOffsetCalculation::write(OutputPathBoardInterface& board, std::uint32_t channel,
                                     std::optional<double> frequency) {
    // These three values are the neutral settings: zeroed gain settings, offset code 0 and unity
    // correction. They are written as they stand when no frequency is given, so an idle chain
    // still publishes defined results.
    qxvelmarkbdtypes::AfeGainSettings gainSettings{};
    std::uint16_t offsetCode = 0;
    qxvelmarkbdtypes::DigitalCorrectionSettings digitalCorrection = kUnityDigitalCorrection;
    // The test is whether a frequency is present, not whether it is nonzero: the
    // arbitrary-waveform chain passes 0.0 and must still get the full calculation.
    if (frequency) {
        const bool filterEnabled = afeFilterEnabled_.get();
        const bool forceHighGain = forceHighGain_.get();
        const bool useHighGain = useHighGainPath_.get();
        const double impedanceFactor = impedanceFactor_.get();
        const double digitalGain = digitalGain_.getCoerced();
        const double validatedOffset = validatedOffset_.get();
        const double validatedVpp = validatedVpp_.get();
        // The calculation fills these vectors by reference. Only the corrections are used
        // afterwards; the realised voltages and offsets are dropped.
        std::vector<qxvelmarkbdtypes::DigitalCorrectionSettings> corrections;
        std::vector<double> realisedVpp;
        std::vector<double> realisedOffsets;
        board.getCalibrationData().calculateGainAndOffsetSettings(
            channel, useHighGain, forceHighGain, filterEnabled, {*frequency}, validatedVpp, validatedOffset,
            digitalGain, impedanceFactor, true, gainSettings, offsetCode, corrections, realisedVpp,
            realisedOffsets);
        // One frequency went in, so the first entry is the one that belongs to it. This relies on
        // the calculation leaving at least one entry, since front() on an empty vector is
        // undefined.
        digitalCorrection = corrections.front();
    }
    gainSettings_.set(gainSettings);
    offsetCode_.set(offsetCode);
    digitalCorrectionSettings_.set(digitalCorrection);
}

}  // namespace signalPath

namespace arbwfm {

GainAndOffsetRangeCheckBuilder::GainAndOffsetRangeCheckBuilder(
    midt::Dependency& parent, VelmarDeviceConstants& constants, ChannelFeatureNodes& channelNodes,
    midt::DesiredReaderAttributeRecruiterInterface<OutputMode>& outputMode,
    const ImpedanceAttributes& impedances, midt::DesiredReaderAttributeRecruiterInterface<double>& gain,
    midt::DesiredReaderAttributeRecruiterInterface<double>& offset,
    const signalPath::GainPathInputs& gainPath)
    : BuilderBase(parent, "Validated Vpp Builder"),
      outputMode_(getDependencyEnabled(), outputMode),
      gain_(getDependencyEnabled(), gain),
      offset_(getDependencyEnabled(), offset),
      limits_(getDependencyEnabled(), constants, impedances, channelNodes.arbWfm.analog),
      analogPath_(getDependencyEnabled(), gainPath.analogPath),
      allowedAnalogPaths_(getDependencyEnabled(), gainPath.allowedAnalogPaths),
      board_(gainPath.board),
      channel_(gainPath.channel) {}

// Goes by the desired mode, unlike GainAndOffsetBuilder, which reads the channel's coerced mode
// node.
bool GainAndOffsetRangeCheckBuilder::usesChain() const {
    return usesArbitraryWaveformPath(outputMode_.getDesired());
}

// Full-scale samples are +-1, so the gain is half the peak-to-peak voltage.
constexpr double kVppPerGain = 2.0;

// The scale factor goes along because the limits are kept in peak-to-peak volts while the tested
// value is a gain, half as large.
double GainAndOffsetRangeCheckBuilder::checkedGain(double gain, std::optional<double> trialLoad) const {
    return limits_.range().enforceAtLoad(gain, identityOf(gain_), kVppPerGain, trialLoad);
}

// The gain must have passed checkedGain first, as it sets the limits here: a gain of 0.5 allows
// offsets from -0.5 to 0.5, and a negative one would turn the range round.
double GainAndOffsetRangeCheckBuilder::checkedOffset(double offset, double gain) const {
    return enforceInTiedRange(offset, identityOf(offset_), {-gain, gain}, {identityOf(gain_), gain});
}

// A gain of 0.5 with an offset of 0.2 publishes 1.0 V peak-to-peak and 0.2. In a mode that does
// not use the chain neither attribute is tested and both nodes get 0.
void GainAndOffsetRangeCheckBuilder::resolve() {
    double vpp = 0.0;
    double offset = 0.0;
    if (usesChain()) {
        const double gain = checkedGain(gain_.getDesired());
        vpp = kVppPerGain * gain;
        offset = checkedOffset(offset_.getDesired(), gain);
    }
    limits_.write(vpp, offset);
}

void GainAndOffsetRangeCheckBuilder::checkGainAndOffset(const AttributeIdentity& attribute,
                                                        double trial) const {
    // One attribute is on trial at a time, so the trial value is either a load, a gain, an offset
    // or an output mode. An empty trial load stands for the desired load.
    const std::optional<double> trialLoad =
        limits_.range().readsLoad(attribute) ? std::optional<double>(trial) : std::nullopt;
    const double gain =
        reads(gain_, attribute) ? checkedGain(trial) : checkedGain(gain_.getDesired(), trialLoad);
    // The desired offset is tested again even when only the gain is on trial, because a smaller
    // gain narrows its range: an offset of 0.8 fits a gain of 1.0 but not one of 0.5.
    checkedOffset(reads(offset_, attribute) ? trial : offset_.getDesired(), gain);
    if (!signalPath::gainPathChoiceCanRefuse(analogPath_.getDesired()))
        return;
    // The commit's gain-path choice refuses a fixed low-gain path the voltage outgrows, naming the path.
    const AttributeIdentity path = identityOf(analogPath_);
    // The impedance factor comes from the voltage limits, not from the channel's node as in
    // AnalogPathBuilder, so that it can follow a load on trial. The last member is true because
    // the caller gets here only if the chain is in use or the trial mode brings it into use.
    const signalPath::GainPathRequest request{
        checkedChoice(path, analogPath_.getDesired(), allowedAnalogPaths_.get()),
        kArbitraryChainFilterEnabled, kVppPerGain * gain, limits_.range().impedanceFactor(trialLoad), true};
    // Called for its refusal alone; the choice itself is dropped, as a check writes nothing.
    signalPath::chooseGainPath(board_, channel_, path, request);
}

// An output mode that brings the chain into use meets the limits the commit would test the gain and the
// offset against.
void GainAndOffsetRangeCheckBuilder::checkTrial(const AttributeIdentity& attribute, double trial) const {
    const bool namesAValue =
        reads(gain_, attribute) || reads(offset_, attribute) || limits_.range().readsLoad(attribute);
    // A change between two modes that both use the chain, such as arbitrary waveform to script,
    // does not count: the limits do not depend on which of them is set.
    const bool bringsTheChain = reads(outputMode_, attribute) && !usesChain() &&
                                usesArbitraryWaveformPath(static_cast<OutputMode>(trialAs<int>(trial)));
    if ((usesChain() && namesAValue) || bringsTheChain)
        checkGainAndOffset(attribute, trial);
}

GainAndOffsetBuilder::GainAndOffsetBuilder(
    OutputPathBoardInterface& board, midt::Dependency& parent,
    midt::CoercedWriterAttributeRecruiterInterface<double>& gain,
    midt::CoercedWriterAttributeRecruiterInterface<double>& offset,
    midt::CoercedReaderAttributeRecruiterInterface<double>& digitalGain, ChannelFeatureNodes& channelNodes,
    std::uint32_t channel)
    : BuilderBase(parent, "Arb Mode Gain and Offset Builder"),
      board_(board),
      outputMode_(getDependencyEnabled(), channelNodes.outputMode),
      calculation_(getDependencyEnabled(), digitalGain, channelNodes.impedanceFactor,
                   channelNodes.arbWfm.analog, gain, offset),
      channel_(channel) {}

// Outside the chain's modes the empty frequency makes the calculation write the neutral settings,
// so the nodes do not keep results of an earlier mode.
void GainAndOffsetBuilder::resolve() {
    constexpr double kDirectCurrent = 0.0;
    const bool active = usesArbitraryWaveformPath(outputMode_.get());
    calculation_.write(board_, channel_, active ? std::optional<double>(kDirectCurrent) : std::nullopt);
}

}  // namespace arbwfm

namespace stdfunc {

// The desired-path object gets the builder itself, whose base is complete by then; the accessors
// after it are constructed later, so it must not reach for them in its constructor.
GainAndOffsetRangeCheckBuilder::GainAndOffsetRangeCheckBuilder(
    midt::Dependency& parent, ChannelFeatureNodes& channelNodes, const StdFuncPathInputs& path,
    midt::DesiredReaderAttributeRecruiterInterface<double>& dcOffset)
    : BuilderBase(parent, "Validated Vpp Builder"),
      path_(*this, path),
      dcOffset_(getDependencyEnabled(), dcOffset),
      validatedVpp_(getDependencyEnabled(), channelNodes.stdFunc.analog.validatedVpp),
      validatedOffset_(getDependencyEnabled(), channelNodes.stdFunc.analog.validatedOffset) {}

// Only a tested amplitude tests the offset here; the DC level builder holds it to the validated voltage in
// every mode, the same limits.
double GainAndOffsetRangeCheckBuilder::checkedDcOffset(double offset, double vpp,
                                                       bool amplitudeTested) const {
    // An offset may reach half the peak-to-peak voltage either way: 2.0 V allows -1.0 to 1.0.
    const ValueRange<double> range{-0.5 * vpp, 0.5 * vpp};
    if (!amplitudeTested)
        return enforceInRange(offset, identityOf(dcOffset_), range);
    return enforceInTiedRange(offset, identityOf(dcOffset_), range, {identityOf(path_.amplitude()), vpp});
}

// The voltage is published even when the amplitude is not tested; the offset then stays 0,
// whatever the attribute asks for.
void GainAndOffsetRangeCheckBuilder::resolve() {
    const double vpp = path_.validatedVpp();
    double offset = 0.0;
    if (path_.testsAmplitude())
        offset = checkedDcOffset(dcOffset_.getDesired(), vpp, true);
    validatedVpp_.set(vpp);
    validatedOffset_.set(offset);
}

// A trial of what the waveform is made of (the output mode, the function waveform, the frequency-list
// handle) that makes the amplitude tested meets the limits the commit would test it against.
void GainAndOffsetRangeCheckBuilder::checkTrial(const AttributeIdentity& attribute, double trial) const {
    const bool amplitude = reads(path_.amplitude(), attribute);
    const bool tested = path_.testsAmplitude();
    if ((amplitude || path_.readsLoad(attribute)) && tested) {
        // An amplitude on trial is tested at the desired load, a load on trial against the desired
        // amplitude. Either changes the voltage, so the desired offset and the gain path are
        // tested again with the result.
        const std::optional<double> trialLoad = amplitude ? std::nullopt : std::optional<double>(trial);
        const double vpp = amplitude ? path_.checkedAmplitude(trial) : path_.validatedVpp(trialLoad);
        checkedDcOffset(dcOffset_.getDesired(), vpp, true);
        path_.checkGainPathFor(vpp, trialLoad);
    }
    // The offset is tested in every mode; whether the amplitude counts as tested only decides if
    // the range is reported as tied to it.
    if (reads(dcOffset_, attribute))
        checkedDcOffset(trial, path_.requestedVpp(), tested);
    // Covers the change from untested to tested, for example from a DC waveform to a sine in
    // standard-function mode. The amplitude is an argument of the offset test, so it is checked
    // first and a bad amplitude is refused before a bad offset.
    if (!tested && path_.readsWaveform(attribute) && path_.testsAmplitude(attribute, trial))
        checkedDcOffset(dcOffset_.getDesired(), path_.checkedAmplitude(path_.amplitude().getDesired()), true);
    // A fixed gain path the voltage asked needs another of is refused where the chain is in use, whether
    // the trial is of the voltage, of what the waveform is made of or of the path.
    if (path_.readsWaveform(attribute))
        path_.checkGainPathWith(attribute, trial);
    if (reads(path_.analogPath(), attribute))
        path_.useHighGainPath(trialAs<AnalogPath>(trial));
}

GainAndOffsetBuilder::GainAndOffsetBuilder(
    OutputPathBoardInterface& board, midt::Dependency& parent,
    midt::CoercedReaderRecruiterInterface<WfmType>& stdFuncWfmType,
    midt::CoercedReaderRecruiterInterface<double>& frequency,
    midt::CoercedWriterAttributeRecruiterInterface<double>& amplitude,
    midt::CoercedWriterAttributeRecruiterInterface<double>& dcOffset,
    midt::CoercedReaderAttributeRecruiterInterface<double>& digitalGain, ChannelFeatureNodes& channelNodes,
    std::uint32_t channel)
    : BuilderBase(parent, "StdFunc Gain And Offset Builder"),
      board_(board),
      outputMode_(getDependencyEnabled(), channelNodes.outputMode),
      stdFuncWfmType_(getDependencyEnabled(), stdFuncWfmType),
      frequency_(getDependencyEnabled(), frequency),
      calculation_(getDependencyEnabled(), digitalGain, channelNodes.impedanceFactor,
                   channelNodes.stdFunc.analog, amplitude, dcOffset),
      channel_(channel) {}

// The frequency node is read only when the mode uses the oscillator path; otherwise the
// calculation gets no frequency and writes the neutral settings.
void GainAndOffsetBuilder::resolve() {
    const bool active = usesStandardFunctionPath(outputMode_.get());
    calculation_.write(board_, channel_, active ? std::optional<double>(frequency_.get()) : std::nullopt);
}

FixedDACBuilder::FixedDACBuilder(midt::Dependency& parent,
                                 midt::CoercedWriterRecruiterInterface<std::uint16_t>& fixedDacValue)
    : BuilderBase(parent, "StdFunc DC Wfm: FixedDAC Builder"),
      fixedDacValue_(getDependencyEnabled(), fixedDacValue) {}

// Reads no input, so the value is the same in every output mode.
void FixedDACBuilder::resolve() {
    fixedDacValue_.set(0);
}

FpgaPathSelectBuilder::FpgaPathSelectBuilder(
    midt::Dependency& parent, midt::CoercedWriterRecruiterInterface<PathSelect>& fpgaPathSelect)
    : BuilderBase(parent, "StdFunc FpgaPathSelectBuilder"),
      fpgaPathSelect_(getDependencyEnabled(), fpgaPathSelect) {}

void FpgaPathSelectBuilder::resolve() {
    fpgaPathSelect_.set(PathSelect::kOscillator);
}

}  // namespace stdfunc

}  // namespace qxVelmarQXFgenPlugin
