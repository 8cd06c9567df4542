/*
 * Works out from the desired attribute values which waveform, peak-to-peak voltage and gain path a
 * standard-function channel would use, with one value replaced by a trial where a check asks for
 * it. DesiredStdFuncPath settles the mode and waveform, decides from them whether the amplitude
 * counts, and hands the resulting voltage to chooseGainPath; VoltageRange supplies limits scaled
 * to the load. No answer is stored: a call reads the accessors afresh, and a refused value
 * surfaces as a throw.
 */
#include "builders/components/outputPath/DesiredSignalPath.h"

#include <algorithm>
#include <type_traits>

#include "builders/VectorChoiceBuilder.h"
#include "builders/components/common/BuilderWiring.h"
#include "builders/components/outputPath/OutputPathModes.h"
#include "builders/components/outputPath/StdFuncWfmTypeBuilder.h"
#include "builders/utilities/AttributeErrorInfo.h"
#include "builders/utilities/ChoiceEntries.h"
#include "builders/utilities/ElaborationEntries.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "frameworks/midt/builders/TrialValueCheck.h"

namespace qxVelmarQXFgenPlugin {
namespace signalPath {
namespace {

// Neither the gain path nor the filter flag changes this limit: the choice always uses the fixed 5.5 V.
constexpr bool kFixedLowGainLimit = true;

// The attribute named is the analog path rather than the amplitude: its fixed low-gain setting is
// what the requested voltage cannot be played with.
[[noreturn]] void throwVoltageNeedsHighGain(const AttributeIdentity& identity, AnalogPath desired) {
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorAOPropertiesCauseVoltageOverMax, [&](qxerr::ElaborationBuilder&
                                                                                       elaboration) {
        addAttributeElaboration(elaboration, identity);
        appendEnumUsage(elaboration, EnumUsage<AnalogPath>{"kUsageTypeInvalidValue", identity.id, desired});
    });
}

}  // namespace

// The maximum comes from the high-gain path and the minimum from the low-gain path, so the range
// spans both; which path a voltage needs is left to chooseGainPath.
VoltageRange::VoltageRange(midt::DependencyEnabledInterface& builder, VelmarDeviceConstants& constants,
                           const ImpedanceAttributes& impedances)
    : maximumVpp_(builder, constants.maximumVppHiZHighGainPath),
      minimumVpp_(builder, constants.minimumVppHiZLowGainPath),
      impedanceFactor_(builder, impedances) {}

double VoltageRange::maximumVpp() const {
    return maximumVpp_.get() * impedanceFactor_.get();
}

double VoltageRange::minimumVpp() const {
    return minimumVpp_.get() * impedanceFactor_.get();
}

// A trial load takes the place of the desired one under the same identity, so a refusal names the
// load value that was actually used.
TiedValue VoltageRange::load(std::optional<double> trialLoad) const {
    const auto& loadImpedance = impedanceFactor_.loadImpedance();
    return {identityOf(loadImpedance), trialLoad.value_or(loadImpedance.getDesired())};
}

// Scales the limits by the factor for the load in use, then divides by vppPerUnit to express them
// in the attribute's own unit. With a maximum of 20, a factor of 0.5 and 2 volts peak-to-peak per
// unit, the upper limit is 20 * 0.5 / 2 = 5. vppPerUnit must be positive, or the limits would
// divide by zero or swap.
double VoltageRange::enforceAtLoad(double value, const AttributeIdentity& attribute, double vppPerUnit,
                                   std::optional<double> trialLoad) const {
    const TiedValue tiedLoad = load(trialLoad);
    const double factor = impedanceFactor_.withLoad(tiedLoad.value);
    return enforceInTiedRange(
        value, attribute, {minimumVpp_.get() * factor / vppPerUnit, maximumVpp_.get() * factor / vppPerUnit},
        tiedLoad);
}

GainPathChoice chooseGainPath(OutputPathBoardInterface& board, std::uint32_t channel,
                              const AttributeIdentity& attribute, const GainPathRequest& request) {
    const bool force = request.path == AnalogPath::kFixedHighGainAnalogPath;
    bool useHighGain = false;
    board.getCalibrationData().chooseGainPath(channel, force, request.filterEnabled, kFixedLowGainLimit,
                                              useHighGain, request.validatedVpp, request.impedanceFactor);
    // A conflict exists only when the calibration picks high gain against a fixed low-gain
    // request. If the chain is in use, that throws; if not, the voltage is not being played, so
    // the requested low gain is kept and the result is {false, false}.
    if (useHighGain && request.path == AnalogPath::kFixedLowGainAnalogPath) {
        if (request.chainInUse)
            throwVoltageNeedsHighGain(attribute, request.path);
        useHighGain = false;
    }
    return {useHighGain, force};
}

}  // namespace signalPath

DesiredStdFuncPath::DesiredStdFuncPath(midt::BuilderBase& builder, const StdFuncPathInputs& inputs)
    : outputMode_(builder.getDependencyEnabled(), inputs.outputMode),
      allowedOutputModes_(builder.getDependencyEnabled(), inputs.constants.allowedOutputModes),
      waveform_(builder.getDependencyEnabled(), inputs.waveform),
      allowedWaveforms_(builder.getDependencyEnabled(),
                        inputs.constants.allowedStandardFunctionWaveformTypes),
      freqListHandle_(builder.getDependencyEnabled(), inputs.freqListHandle),
      amplitude_(builder.getDependencyEnabled(), inputs.amplitude),
      analogPath_(builder.getDependencyEnabled(), inputs.analogPath),
      allowedAnalogPaths_(builder.getDependencyEnabled(), inputs.constants.allowedAnalogPaths),
      limits_(builder.getDependencyEnabled(), inputs.constants, inputs.impedances),
      board_(inputs.board),
      channel_(inputs.channel) {
    // In frequency-list mode the waveform comes from the table, which can change while the handle
    // attribute does not, so the owning builder has to depend on the table as well.
    dependOn(builder, *board_.frequencyListEngine().getFrequencyListTable().getDependencyNode());
}

OutputMode DesiredStdFuncPath::outputMode() const {
    return checkedChoice(identityOf(outputMode_), outputMode_.getDesired(), allowedOutputModes_.get());
}

// Both choices go through checkedChoice before the mode is considered, so the function waveform is
// held to its allowed values even when a list decides the result.
WfmType DesiredStdFuncPath::waveformOf(OutputMode outputMode, WfmType functionWaveform,
                                       int freqListHandle) const {
    const OutputMode mode = checkedChoice(identityOf(outputMode_), outputMode, allowedOutputModes_.get());
    const WfmType function = checkedChoice(identityOf(waveform_), functionWaveform, allowedWaveforms_.get());
    return stdFuncWaveformOf(mode, function, freqListHandle,
                             board_.frequencyListEngine().getFrequencyListTable());
}

WfmType DesiredStdFuncPath::waveform() const {
    return waveformOf(outputMode_.getDesired(), waveform_.getDesired(), freqListHandle_.getDesired());
}

bool DesiredStdFuncPath::readsWaveform(const AttributeIdentity& attribute) const {
    return reads(outputMode_, attribute) || reads(waveform_, attribute) || reads(freqListHandle_, attribute);
}

WfmType DesiredStdFuncPath::waveform(const AttributeIdentity& attribute, double trial) const {
    const auto trialOr = [&](const auto& accessor) {
        using Value = std::decay_t<decltype(accessor.getDesired())>;
        // Only the accessor that reads the attribute gets the trial; the others keep their desired
        // values. decay_t strips any reference or const, so the same lambda casts to an
        // enumeration for the mode and waveform and to int for the handle. With an unrelated
        // attribute the result equals waveform().
        return reads(accessor, attribute) ? static_cast<Value>(trialAs<int>(trial)) : accessor.getDesired();
    };
    return waveformOf(trialOr(outputMode_), trialOr(waveform_), trialOr(freqListHandle_));
}

// A DC output has no peak-to-peak swing, so its amplitude setting is not held to the limits.
bool DesiredStdFuncPath::testsAmplitude() const {
    return usesStandardFunctionPath(outputMode()) && waveform() != WfmType::kDC;
}

bool DesiredStdFuncPath::testsAmplitude(const AttributeIdentity& attribute, double trial) const {
    const OutputMode mode = reads(outputMode_, attribute) ? static_cast<OutputMode>(trialAs<int>(trial))
                                                          : outputMode_.getDesired();
    return usesStandardFunctionPath(mode) && waveform(attribute, trial) != WfmType::kDC;
}

// The amplitude is the peak-to-peak voltage itself.
constexpr double kVppPerAmplitude = 1.0;

double DesiredStdFuncPath::checkedAmplitude(double amplitude) const {
    return limits_.enforceAtLoad(amplitude, identityOf(amplitude_), kVppPerAmplitude);
}

double DesiredStdFuncPath::validatedVpp(std::optional<double> trialLoad) const {
    // An amplitude that plays no part must not be refused, so the full range stands in for it.
    if (!testsAmplitude())
        return limits_.maximumVpp();
    return limits_.enforceAtLoad(amplitude_.getDesired(), identityOf(amplitude_), kVppPerAmplitude,
                                 trialLoad);
}

// Differs from validatedVpp in that it does not enforce the range, so asking for the gain path
// does not throw over the amplitude's limits.
double DesiredStdFuncPath::requestedVpp() const {
    return testsAmplitude() ? amplitude_.getDesired() : limits_.maximumVpp();
}

bool DesiredStdFuncPath::useHighGainPath() const {
    return useHighGainPath(analogPath_.getDesired());
}

// Only the analog path is on trial; voltage, waveform, mode and load are the desired ones. It can
// throw, when a fixed low-gain trial meets a voltage that needs high gain on a chain in use.
bool DesiredStdFuncPath::useHighGainPath(AnalogPath trial) const {
    return gainPathChoice(trial, requestedVpp(), std::nullopt, waveform(), outputMode()).useHighGain;
}

void DesiredStdFuncPath::checkGainPathFor(double vpp, std::optional<double> trialLoad) const {
    if (!signalPath::gainPathChoiceCanRefuse(analogPath_.getDesired()))
        return;
    // Called for its refusal alone, with the returned choice dropped; the early return above skips
    // the calibration for paths that cannot refuse.
    gainPathChoice(analogPath_.getDesired(), vpp, trialLoad, waveform(), outputMode());
}

void DesiredStdFuncPath::checkGainPathWith(const AttributeIdentity& attribute, double trial) const {
    if (!signalPath::gainPathChoiceCanRefuse(analogPath_.getDesired()))
        return;
    const OutputMode mode = reads(outputMode_, attribute) ? static_cast<OutputMode>(trialAs<int>(trial))
                                                          : outputMode_.getDesired();
    // The trial can change whether the amplitude counts, so the voltage is chosen under it. A
    // trial that turns a sine into DC, for example, is judged at the maximum voltage instead of
    // the desired amplitude.
    const double vpp = testsAmplitude(attribute, trial) ? amplitude_.getDesired() : limits_.maximumVpp();
    gainPathChoice(analogPath_.getDesired(), vpp, std::nullopt, waveform(attribute, trial), mode);
}

signalPath::GainPathChoice DesiredStdFuncPath::gainPathChoice(AnalogPath trial, double vpp,
                                                              std::optional<double> trialLoad,
                                                              WfmType waveform, OutputMode mode) const {
    const AttributeIdentity path = identityOf(analogPath_);
    // The waveform decides only the filter flag and the mode only whether the chain is in use, so
    // callers must pass a pair from the same trial; mixing a trial mode with the desired waveform
    // would judge a combination that is not going to be played.
    const signalPath::GainPathRequest request{
        checkedChoice(path, trial, allowedAnalogPaths_.get()), afeFilterEnabledFor(waveform), vpp,
        limits_.impedanceFactor(trialLoad), usesStandardFunctionPath(mode)};
    return signalPath::chooseGainPath(board_, channel_, path, request);
}

}  // namespace qxVelmarQXFgenPlugin
