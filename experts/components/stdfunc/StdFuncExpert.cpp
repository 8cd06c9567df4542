/*
 * Wires one channel's standard-function generation into the attribute tree and holds the
 * user-defined waveform. The constructor asks the board whether it has an oscillator engine and
 * adds either the full set of builders, which lead from the function attributes to engine settings
 * and the analog path, or a reduced set that gives the shared nodes fixed values and holds the
 * function attributes at their defaults. User samples take a separate route: they are checked,
 * scaled to integer words and stored in a plain vector, after which a node is marked so that the
 * tree resolves again. Both storing and clearing a waveform end in that same step.
 */
#include "experts/components/stdfunc/StdFuncExpert.h"

#include <cmath>
#include <memory>
#include <type_traits>

#include "builders/DefaultCoercerBuilder.h"
#include "builders/DefaultEnforcedAttributes.h"
#include "builders/components/outputPath/OutputPathModes.h"
#include "builders/components/outputPath/SignalPathBuilder.h"
#include "builders/components/outputPath/StdFuncWfmTypeBuilder.h"
#include "builders/components/stdfunc/NCOBufferBuilder.h"
#include "builders/components/stdfunc/NcoSettingBuilders.h"
#include "builders/components/stdfunc/StdFuncTriggerModeEnforcerBuilder.h"
#include "experts/components/common/ModeExpertConstants.h"
#include "experts/components/common/NeutralAnalogChain.h"
#include "experts/components/common/StdFuncPathWiring.h"
#include "foundation/FixedPoint/CheckedIntegerConversion.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "frameworks/midt/builders/UnaryFunctionBuilder.h"
#include "hardware/components/engine/NcoWaveformTables.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using namespace modeExpert;

// A user sample may exceed full scale by this much.
constexpr double kSampleTolerance = 1e-8;

// The function attributes besides the waveform that a board without oscillator keeps at their defaults.
constexpr EnforcedAttribute kPinnedFunction[] = {
    {kFuncAmplitude, "QXFGEN_ATTR_FUNC_AMPLITUDE", EnforcedValueType::kDouble},
    {kFuncDcOffset, "QXFGEN_ATTR_FUNC_DC_OFFSET", EnforcedValueType::kDouble},
    {kFuncStartPhase, "QXFGEN_ATTR_FUNC_START_PHASE", EnforcedValueType::kDouble},
    {kFuncDutyCycleHigh, "QXFGEN_ATTR_FUNC_DUTY_CYCLE_HIGH", EnforcedValueType::kDouble},
    {kFuncFrequency, "QXFGEN_ATTR_FUNC_FREQUENCY", EnforcedValueType::kDouble},
};

// Reports the length received together with the single length that would have been accepted.
[[noreturn]] void throwWrongSampleCount(std::uint32_t count, std::uint64_t required) {
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInvalidWaveformLength,
                      [&](qxerr::ElaborationBuilder& elaboration) {
                          elaboration.addUsageUInt32("kUsageTypeWaveformLength", count)
                              .addUsageUInt64("kUsageTypePossibleValues", required);
                      });
}

// Names -1.0 and 1.0 as the limits; the small tolerance that isFullScaleSample grants on top is
// not reported.
[[noreturn]] void throwSampleOutOfRange(std::uint64_t index, double sample) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addUsageUInt64("kUsageTypeIndex", index)
            .addUsageDouble("kUsageTypeRequestedValue", sample)
            .addUsageDouble("kUsageTypeMinValue", -1.0)
            .addUsageDouble("kUsageTypeMaxValue", 1.0);
    });
}

// With the tolerance of 1e-8, 1.000000005 passes and 1.00000002 does not. NaN fails both
// comparisons and is thus rejected as out of range.
bool isFullScaleSample(double sample) {
    return sample >= -1.0 - kSampleTolerance && sample <= 1.0 + kSampleTolerance;
}

}  // namespace

// Everything the builders are wired to.
struct StdFuncExpert::Wiring {
    midt::Dependency& data;
    VelmarDeviceConstants& constants;
    ChannelAttributes& channel;
    AttributeGroup& clock;
    AttributeGroup& startTrigger;
    LockstepAttributes& lockstep;
    ChannelFeatureNodes& nodes;
    ChannelEngineSettingsNodes& engineSettings;

    template <typename T>
    midt::DependencyAttribute<T>& function(std::uint32_t id) const {
        return channel.standardFunction.node<T>(id);
    }
    std::uint32_t channelNumber() const { return static_cast<std::uint32_t>(nodes.channelId); }
};

// The default waveform is kNcoTableLength zero words, prepared once and copied each time the user
// waveform is cleared.
StdFuncExpert::StdFuncExpert(VelmarHardwareInterface& board, midt::Dependency& dataRoot,
                             VelmarDeviceConstants& constants, ChannelAttributes& channelAttributes,
                             AttributeGroup& channelClockGroup, AttributeGroup& startTriggerAttributes,
                             LockstepAttributes& lockstepAttributes, ChannelFeatureNodes& channelNodes,
                             ChannelEngineSettingsNodes& engineNodes)
    : board_(board),
      outputPathBoard_(board),
      defaultUserWaveform_(kNcoTableLength, 0),
      channelId_(channelNodes.channelId) {
    // A local bundle of references that ends with the constructor. Builders must be bound to the
    // nodes it refers to, not to the bundle.
    const Wiring wiring{
        dataRoot,           constants,    channelAttributes, channelClockGroup, startTriggerAttributes,
        lockstepAttributes, channelNodes, engineNodes};
    if (board.hasNcoEngine())
        addFullSet(wiring);
    else
        addReducedSet(wiring);
    // Comes after the wiring and on both kinds of board, so the expert starts with the default
    // words stored and the waveform node marked for resolving.
    clearUserWaveform();
}

StdFuncExpert::~StdFuncExpert() = default;

// The order of calls here only fills the list; what connects the builders is the nodes they share.
// For example, sf.stdFuncWfmType goes to the waveform type builder and then to the phase,
// waveform, filter and gain builders.
void StdFuncExpert::addFullSet(const Wiring& w) {
    midt::Dependency& data = w.data;
    StdFuncFeatureNodes& sf = w.nodes.stdFunc;
    AnalogFeatureNodes& analog = sf.analog;
    auto& outputMode = w.clock.node<OutputMode>(kOutputMode);
    auto& frequency = w.function<double>(kFuncFrequency);
    auto& dutyCycle = w.function<double>(kFuncDutyCycleHigh);
    auto& amplitude = w.function<double>(kFuncAmplitude);
    auto& dcOffset = w.function<double>(kFuncDcOffset);
    auto& digitalGain = w.channel.output.node<double>(kDigitalGain);
    const StdFuncPathInputs path =
        stdFuncPathOf(w.channel, w.clock, w.constants, outputPathBoard_, w.nodes.channelId);

    builders_.add(std::make_unique<DefaultCoercerBuilder<bool>>(data, sf.featureEnabled, true));
    // The frequency list handle and the output mode go in beside the waveform attribute, so the
    // resulting type need not depend on that attribute alone.
    builders_.add(std::make_unique<StdFuncWfmTypeBuilder>(
        data, w.channel.frequencyList.node<int>(kFreqListHandle), w.function<WfmType>(kFuncWaveform),
        outputMode, sf.stdFuncWfmType, outputPathBoard_));
    // Receives the user waveform storage along with its node, because the vector itself is
    // invisible to the tree. It is given sf.ncoWfmType, a different node from the
    // sf.stdFuncWfmType used by the builders below.
    builders_.add(std::make_unique<stdfunc::NCOBufferBuilder>(
        data, userWaveform_, userWaveformNode_, w.constants.ncoBufferBitWidth, w.constants.ncoBufferSize,
        sf.ncoWfmType, dutyCycle, w.engineSettings.ncoBuffer));
    builders_.add(std::make_unique<NcoFrequencyBuilder>(
        data, w.constants, path, frequency, w.engineSettings.ncoFrequency, sf.minNcoFreq, sf.maxNcoFreq));
    builders_.add(std::make_unique<StdFuncTriggerModeEnforcerBuilder>(
        data, w.startTrigger.node<TriggerMode>(kTriggerMode), outputMode));
    // The start phase is wired together with the delay attributes and the frequency, since a time
    // delay corresponds to a phase that depends on frequency: 1 ns at 10 MHz is 0.01 of a cycle,
    // or 3.6 degrees.
    builders_.add(std::make_unique<NcoPhaseBuilder>(
        data, sf.stdFuncWfmType, frequency, w.lockstep.common.node<double>(kLockstepFineAdjustmentPeriod),
        w.channel.output.node<double>(kAbsoluteDelay), w.nodes.lockstepIntegerSampleDelay,
        w.function<double>(kFuncStartPhase), w.engineSettings.ncoPhase,
        w.engineSettings.frequencyListStartPhase, sf.lockstepAppliedAdjustmentInSeconds));
    builders_.add(std::make_unique<NcoSquareWaveBuilder>(
        data, dutyCycle, path, frequency, w.clock.node<double>(kInternalSquareWaveFallTime),
        w.clock.node<double>(kInternalSquareWaveRiseTime), w.constants, w.engineSettings));
    builders_.add(std::make_unique<NcoWaveformTypeBuilder>(data, sf.stdFuncWfmType, w.engineSettings));
    // The offset is wired with the validated peak-to-peak range and the word width, the quantities
    // needed to express a voltage as a code.
    builders_.add(std::make_unique<StdFuncDcValueBuilder>(
        data, dcOffset, analog.validatedVpp, w.constants.ncoBufferBitWidth, w.engineSettings.dcStdFuncValue));
    builders_.add(std::make_unique<midt::UnaryFunctionBuilder<WfmType, bool>>(
        data, afeFilterEnabledFor, sf.stdFuncWfmType, analog.afeFilterEnabled));
    builders_.add(std::make_unique<AnalogPathBuilder>(
        outputPathBoard_, data, w.channel.output.node<AnalogPath>(kAnalogPath),
        w.constants.allowedAnalogPaths, w.nodes, analog, usesStandardFunctionPath, w.channelNumber()));
    builders_.add(std::make_unique<stdfunc::GainAndOffsetRangeCheckBuilder>(data, w.nodes, path, dcOffset));
    builders_.add(std::make_unique<stdfunc::GainAndOffsetBuilder>(outputPathBoard_, data, sf.stdFuncWfmType,
                                                                  frequency, amplitude, dcOffset, digitalGain,
                                                                  w.nodes, w.channelNumber()));
    builders_.add(std::make_unique<stdfunc::FixedDACBuilder>(data, w.engineSettings.fixedDacValue));
    builders_.add(std::make_unique<stdfunc::FpgaPathSelectBuilder>(data, sf.fpgaPathSelect));
}

// Readers of the shared nodes are not told which set was built, so the nodes need values here too;
// the lockstep expert, for one, reads sf.stdFuncWfmType when it computes the connector delay.
void StdFuncExpert::addReducedSet(const Wiring& w) {
    midt::Dependency& data = w.data;
    StdFuncFeatureNodes& sf = w.nodes.stdFunc;
    AnalogFeatureNodes& analog = sf.analog;
    auto& waveform = w.function<WfmType>(kFuncWaveform);
    builders_.add(
        std::make_unique<DefaultCoercerBuilder<PathSelect>>(data, sf.fpgaPathSelect, kOscillatorPath));
    builders_.add(std::make_unique<DefaultCoercerBuilder<bool>>(data, sf.featureEnabled, false));
    addNeutralAnalogChain(builders_, data, analog);
    // The node takes the attribute's own default, and the enforcer that follows holds the
    // attribute to that default, so the two cannot drift apart.
    builders_.add(std::make_unique<DefaultCoercerBuilder<WfmType>>(data, sf.stdFuncWfmType,
                                                                   waveform.recruitErrorInfo().getDefault()));
    builders_.add(makeDefaultEnforcerBuilder<WfmType>(data, waveform, kDefaultOnly));
    // The lambda's type_identity argument carries the value type of each table entry into the node
    // lookup. The auto& return type matters: plain auto would try to return a copy instead of the
    // node itself.
    addDefaultEnforcers(
        builders_, data, kPinnedFunction,
        kDefaultOnly, [&]<typename T>(std::type_identity<T>, std::uint32_t id) -> auto& {
            return w.function<T>(id);
        });
}

void StdFuncExpert::rejectUnsupported() {
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault,
                      [](qxerr::ElaborationBuilder& elaboration) { elaboration.addComment("fill me up!"); });
}

// Checks the length first, then converts into a local vector. The stored waveform is replaced only
// after the last sample has passed, so a rejected call leaves the previous one in place.
void StdFuncExpert::defineUserWaveform(std::uint32_t count, const double* samples) {
    const DeviceInfoRecord& record = board_.getDeviceInfoRecord();
    if (count != record.ncoBufferSize)
        throwWrongSampleCount(count, record.ncoBufferSize);
    const auto bits = static_cast<unsigned>(record.ncoBufferBitWidth);
    // The largest positive value of a signed word of this width: 16 bits give 2^15 - 1 = 32767.
    const double fullScale = std::ldexp(1.0, static_cast<int>(bits) - 1) - 1.0;
    std::vector<std::uint32_t> words(count, 0);
    for (std::uint32_t i = 0; i < count; ++i) {
        const double sample = samples[i];
        if (!isFullScaleSample(sample))
            throwSampleOutOfRange(i, sample);
        // With 16 bits, a sample of 0.5 becomes 16383.5 + 0.5 = 16384. The tolerance adds only
        // about 0.0003 at full scale, so a sample just above 1.0 still stays below 32768 before
        // the cut to a word.
        words[i] = static_cast<std::uint32_t>(truncateToMaskedWord(sample * fullScale + 0.5, bits));
    }
    replaceUserWaveform(words);
}

// Goes straight to the replacement step; the length check and scaling apply only to samples given
// by the user.
void StdFuncExpert::clearUserWaveform() {
    replaceUserWaveform(defaultUserWaveform_);
}

// Assigning by copy leaves defaultUserWaveform_ intact for the next clear.
void StdFuncExpert::replaceUserWaveform(const std::vector<std::uint32_t>& words) {
    userWaveform_ = words;
    // Must follow the assignment. The vector is ordinary data whose change the tree cannot notice,
    // so without this mark the new words could stay unused.
    midt::DependencyEnabled::markResolveRequired(userWaveformNode_);
}

}  // namespace qxVelmarQXFgenPlugin
