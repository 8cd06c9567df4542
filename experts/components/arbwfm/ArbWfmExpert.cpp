/*
 * Wires the builders that connect one channel's arbitrary waveform, sequence, script and streaming
 * attributes to its feature and engine nodes. The constructor chooses the wiring from the board: a
 * full set when there is a waveform engine, otherwise a reduced set that pins the attributes to
 * their defaults. Builders work together through shared nodes, so the node one of them takes often
 * reappears in the arguments of another. Two builders are kept apart as start requirements, and
 * validateBeforeInitiate calls on them when the committed state says that generation cannot start.
 */
#include "experts/components/arbwfm/ArbWfmExpert.h"

#include <cstdint>
#include <string>
#include <vector>

#include "builders/DefaultCoercerBuilder.h"
#include "builders/DefaultEnforcedAttributes.h"
#include "builders/components/arbseq/ArbSeqScriptBuilder.h"
#include "builders/components/arbseq/ArbSequenceRequirementsBuilder.h"
#include "builders/components/arbseq/SequenceHandleCheckBuilder.h"
#include "builders/components/arbwfm/ActiveArbWfmBuilder.h"
#include "builders/components/arbwfm/ArbWfmCapabilitiesBuilder.h"
#include "builders/components/arbwfm/ArbWfmMarkerBuilder.h"
#include "builders/components/arbwfm/ArbWfmRepeatCountCheckBuilder.h"
#include "builders/components/arbwfm/ArbWfmScriptBuilder.h"
#include "builders/components/arbwfm/IviFgenArbWfmMarkerBuilder.h"
#include "builders/components/common/ClockingBuilder.h"
#include "builders/components/common/ResamplerDelayBuilder.h"
#include "builders/components/common/StreamingWaveformNameBuilder.h"
#include "builders/components/common/StreamingWriteTimeoutBuilder.h"
#include "builders/components/common/VerifyStartBuilder.h"
#include "builders/components/outputPath/OutputPathModes.h"
#include "builders/components/outputPath/SignalPathBuilder.h"
#include "builders/components/script/DefaultUserSelectScriptBuilder.h"
#include "builders/components/script/ScriptRequirementsBuilder.h"
#include "builders/components/script/SelectActiveScriptBuilder.h"
#include "experts/components/common/BoardOutputPath.h"
#include "experts/components/common/ExpertHelper.h"
#include "experts/components/common/ModeExpertConstants.h"
#include "experts/components/common/NeutralAnalogChain.h"
#include "foundation/constants/AttributeIds.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using modeExpert::kAbsoluteDelay;
using modeExpert::kAnalogPath;
using modeExpert::kDefaultOnly;
using modeExpert::kDigitalGain;
using modeExpert::kLockstepFineAdjustmentPeriod;
using modeExpert::kOutputMode;
using modeExpert::kTriggerMode;
// Used for the FPGA path select on every board, with or without a waveform engine.
constexpr PathSelect kArbitraryWaveformPath{2};

// Attribute identifiers.
using attributeId::kActualArbSampleRate;
using attributeId::kArbGain;
using attributeId::kArbMarkerPosition;
using attributeId::kArbOffset;
using attributeId::kArbRepeatCount;
using attributeId::kArbSampleRate;
using attributeId::kArbSequenceHandle;
using attributeId::kArbWaveformHandle;
using attributeId::kClockMode;
using attributeId::kDigitalFilterEnabled;
using attributeId::kIviSparsemarkerCount;
using attributeId::kIviSparsemarkerDestination;
using attributeId::kIviSparsemarkerWfmhandle;
using attributeId::kMarkerEventOutputTerminal;
using attributeId::kMaxNumWaveforms;
using attributeId::kMaxWaveformSize;
using attributeId::kMinWaveformSize;
using attributeId::kScriptToGenerate;
using attributeId::kStartTriggerType;
using attributeId::kStreamingWaveformHandle;
using attributeId::kStreamingWaveformName;
using attributeId::kStreamingWriteTimeout;
using attributeId::kWaveformQuantum;

// The attributes a board without an arbitrary-waveform engine keeps at their defaults, by group.
constexpr EnforcedAttribute kPinnedArbWaveform[] = {
    {kArbGain, "QXFGEN_ATTR_ARB_GAIN", EnforcedValueType::kDouble},
    {kArbOffset, "QXFGEN_ATTR_ARB_OFFSET", EnforcedValueType::kDouble},
    {kArbWaveformHandle, "QXFGEN_ATTR_ARB_WAVEFORM_HANDLE", EnforcedValueType::kInt},
    {kArbMarkerPosition, "QXFGEN_ATTR_ARB_MARKER_POSITION", EnforcedValueType::kInt},
    {kArbRepeatCount, "QXFGEN_ATTR_ARB_REPEAT_COUNT", EnforcedValueType::kInt},
};
// Each table holds attributes of a single group, because pin looks all the identifiers of a table
// up in the one group it is given.
constexpr EnforcedAttribute kPinnedArbSequence[] = {
    {kArbSequenceHandle, "QXFGEN_ATTR_ARB_SEQUENCE_HANDLE", EnforcedValueType::kInt},
    {attributeId::kMaxLoopCount, "QXFGEN_ATTR_MAX_LOOP_COUNT", EnforcedValueType::kInt},
};
constexpr EnforcedAttribute kPinnedScript[] = {
    {kScriptToGenerate, "QXFGEN_ATTR_SCRIPT_TO_GENERATE", EnforcedValueType::kString},
};
// Pinned under two roots, data and write, in the reduced set.
constexpr EnforcedAttribute kPinnedStreaming[] = {
    {kStreamingWaveformName, "QXFGEN_ATTR_STREAMING_WAVEFORM_NAME", EnforcedValueType::kString},
    {kStreamingWaveformHandle, "QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE", EnforcedValueType::kInt},
};
// Without sample-rate conversion.
constexpr EnforcedAttribute kPinnedSampleRate[] = {
    {kArbSampleRate, "QXFGEN_ATTR_ARB_SAMPLE_RATE", EnforcedValueType::kDouble},
};
// Separate from the sample rate table because this attribute belongs to the channel's output
// group, while the sample rate is in the clock group.
constexpr EnforcedAttribute kPinnedDigitalFilter[] = {
    {kDigitalFilterEnabled, "QXFGEN_ATTR_DIGITAL_FILTER_ENABLED", EnforcedValueType::kBool},
};

}  // namespace

// Everything the builders are wired to.
struct ArbWfmExpert::Wiring {
    // Holds references only and lives no longer than the constructor call that fills it. The
    // objects it refers to belong to others.
    const Roots& roots;
    VelmarDeviceConstants& constants;
    ChannelAttributes& channel;
    // The startTrigger, clock and markerEvent fields have the same type and the constructor fills
    // the struct by position. Reordering them here without reordering them there still compiles,
    // but nodes are then looked up in the wrong group.
    AttributeGroup& startTrigger;
    AttributeGroup& clock;
    AttributeGroup& markerEvent;
    LockstepAttributes& lockstep;
    ChannelFeatureNodes& nodes;
    ChannelEngineSettingsNodes& engineSettings;

    std::uint32_t channelNumber() const { return static_cast<std::uint32_t>(nodes.channelId); }
    // Adds the enforcers of one table under the given root. The callback receives a type tag and
    // an identifier and answers with that node of the group; an identifier the group lacks, or one
    // held under another type, raises 0xBFFA9178. Its auto& return type hands out the node itself
    // instead of a copy.
    template <typename Table>
    void pin(BuilderList& builders, midt::Dependency& root, AttributeGroup& group, const Table& table) const {
        addDefaultEnforcers(
            builders, root, table,
            kDefaultOnly, [&]<typename T>(std::type_identity<T>, std::uint32_t id) -> auto& {
                return group.node<T>(id);
            });
    }
};

// The board selects one of three combinations: engine and sample-rate conversion give the full set
// with the sample-rate builders; an engine without conversion gives the full set with sample-rate
// defaults; no engine gives the reduced set with the same defaults, and the conversion flag is not
// read. The output path board is created in the initialisers because addFullSet dereferences it.
ArbWfmExpert::ArbWfmExpert(VelmarHardwareInterface& board, const Roots& roots,
                           VelmarDeviceConstants& constants, ChannelAttributes& channelAttributes,
                           AttributeGroup& startTriggerAttributes, AttributeGroup& channelClockGroup,
                           AttributeGroup& markerEventGroup, LockstepAttributes& lockstepAttributes,
                           ChannelFeatureNodes& channelNodes, ChannelEngineSettingsNodes& engineNodes)
    : channelAttributes_(channelAttributes),
      channelClockGroup_(channelClockGroup),
      engineNodes_(engineNodes),
      board_(board),
      committedCanStart_(engineNodes.canStart.recruitCoercedReader()),
      outputPathBoard_(std::make_unique<BoardOutputPath>(board)) {
    const Wiring wiring{roots,
                        constants,
                        channelAttributes,
                        startTriggerAttributes,
                        channelClockGroup,
                        markerEventGroup,
                        lockstepAttributes,
                        channelNodes,
                        engineNodes};
    builders_.add(std::make_unique<DefaultCoercerBuilder<PathSelect>>(
        roots.data, channelNodes.arbWfm.fpgaPathSelect, kArbitraryWaveformPath));
    // This check guards addFullSet, which asks the board for its waveform engine many times. The
    // reduced set does not touch the engine.
    if (board.hasWfmEngine()) {
        addFullSet(wiring);
        if (board.getDeviceInfoRecord().sampleRateConversionFlag)
            addSampleRateBuilders(wiring);
        else
            addSampleRateDefaults(wiring);
    } else {
        addReducedSet(wiring);
        addSampleRateDefaults(wiring);
    }
}

// Defined where BoardOutputPath is a complete type, which its unique_ptr needs in order to delete
// it.
ArbWfmExpert::~ArbWfmExpert() = default;

// Chains the builders from user attributes to engine settings. The waveform handle leads to the
// active waveform, which the marker and script builders share; the sequence has its own script
// nodes. SelectActiveScriptBuilder takes the script nodes of both together with the output mode,
// and VerifyStartBuilder takes the selected script and the two canStart nodes. Requires a board
// with a waveform engine.
void ArbWfmExpert::addFullSet(const Wiring& w) {
    midt::Dependency& data = w.roots.data;
    midt::Dependency& allocate = w.roots.allocate;
    ArbWfmFeatureNodes& arbWfm = w.nodes.arbWfm;
    ArbSeqFeatureNodes& arbSeq = w.nodes.arbSeq;
    AttributeGroup& arb = w.channel.arbWaveform;
    // These five nodes are looked up once because two builders take each: the trigger nodes go to
    // both script builders, the marker terminal to both marker builders, and gain and offset to
    // the range check and the gain builder. A missing node raises before this method has added a
    // builder.
    auto& triggerMode = w.startTrigger.node<TriggerMode>(kTriggerMode);
    auto& startTriggerType = w.startTrigger.node<TriggerType>(kStartTriggerType);
    auto& markerTerminal = w.markerEvent.node<std::string>(kMarkerEventOutputTerminal);
    auto& arbGain = arb.node<double>(kArbGain);
    auto& arbOffset = arb.node<double>(kArbOffset);

    // The reduced set gives the same three flags the value false, so they have a source on either
    // kind of board.
    builders_.add(std::make_unique<DefaultCoercerBuilder<bool>>(data, arbWfm.featureEnabled, true));
    builders_.add(std::make_unique<DefaultCoercerBuilder<bool>>(data, arbSeq.featureEnabled, true));
    builders_.add(std::make_unique<DefaultCoercerBuilder<bool>>(data, w.nodes.scriptFeatureEnabled, true));
    builders_.add(std::make_unique<ArbWfmRepeatCountCheckBuilder>(data, arb.node<int>(kArbRepeatCount)));
    // Shares its script name and content nodes with SelectActiveScriptBuilder. The marker and
    // start trigger names come from the device constants, as they do for the sequence's script
    // builder, so both work with the same names.
    builders_.add(std::make_unique<arbwfm::ScriptBuilder>(
        data, allocate, triggerMode, startTriggerType, arb.node<int>(kArbRepeatCount), arbWfm.activeWfm,
        arbWfm.markers, arbWfm.scriptName, arbWfm.scriptContent, w.constants.markerName,
        w.constants.startTriggerName));
    builders_.add(std::make_unique<ActiveArbWfmBuilder>(data, allocate, arb.node<int>(kArbWaveformHandle),
                                                        arbWfm.activeWfm, board_.wfmEngine()));
    // Takes the waveform handle as well as the active waveform node that ActiveArbWfmBuilder is
    // given, and shares the markers node with the script builder.
    builders_.add(std::make_unique<ArbWfmMarkerBuilder>(data, allocate, arb.node<int>(kArbMarkerPosition),
                                                        arb.node<int>(kArbWaveformHandle), arbWfm.activeWfm,
                                                        markerTerminal, arbWfm.markers, board_.wfmEngine()));
    // Works from the marker event's own waveform handle attribute, not from the channel's
    // kArbWaveformHandle. The output terminal is the one node it has in common with the marker
    // builder above.
    builders_.add(std::make_unique<IviFgenArbWfmMarkerBuilder>(
        data, w.markerEvent.node<int>(kIviSparsemarkerWfmhandle), markerTerminal,
        w.markerEvent.node<std::string>(kIviSparsemarkerDestination),
        w.markerEvent.node<int>(kIviSparsemarkerCount), board_.wfmEngine()));
    builders_.add(std::make_unique<ArbWfmCapabilitiesBuilder>(
        data, allocate, arb.node<int>(kWaveformQuantum), arb.node<int>(kMaxNumWaveforms),
        arb.node<int>(kMinWaveformSize), arb.node<int>(kMaxWaveformSize), board_.wfmEngine()));
    builders_.add(std::make_unique<DefaultCoercerBuilder<bool>>(data, arbWfm.analog.afeFilterEnabled, true));
    builders_.add(std::make_unique<AnalogPathBuilder>(*outputPathBoard_, data,
                                                      w.channel.output.node<AnalogPath>(kAnalogPath),
                                                      w.constants.allowedAnalogPaths, w.nodes, arbWfm.analog,
                                                      usesArbitraryWaveformPath, w.channelNumber()));
    // Receives the same analog path node, allowed paths and channel number as AnalogPathBuilder,
    // so both start from the same path selection. The impedances go to this check and not to the
    // gain builder that follows.
    builders_.add(std::make_unique<arbwfm::GainAndOffsetRangeCheckBuilder>(
        data, w.constants, w.nodes, w.clock.node<OutputMode>(kOutputMode), w.channel.impedances(), arbGain,
        arbOffset,
        signalPath::GainPathInputs{*outputPathBoard_, w.channel.output.node<AnalogPath>(kAnalogPath),
                                   w.constants.allowedAnalogPaths, w.channelNumber()}));
    builders_.add(std::make_unique<arbwfm::GainAndOffsetBuilder>(*outputPathBoard_, data, arbGain, arbOffset,
                                                                 w.channel.output.node<double>(kDigitalGain),
                                                                 w.nodes, w.channelNumber()));
    // Given the activeArbSeqScriptName node, whereas SelectActiveScriptBuilder is given
    // arbSeq.scriptName. ArbSequenceRequirementsBuilder takes both and so links the two, along
    // with the waveform names, loop counts, sample counts and markers used here.
    builders_.add(std::make_unique<arbseq::ScriptBuilder>(
        data, allocate, arbSeq.activeArbSeqScriptName, triggerMode, startTriggerType, arbSeq.waveformNames,
        arbSeq.loopCounts, arbSeq.sampleCounts, arbSeq.markers, arbSeq.scriptContent, w.constants.markerName,
        w.constants.startTriggerName));
    // Stored in startRequirements_, not in builders_, because validateBeforeInitiate calls
    // validateStart on the members of that list. Being added first, it is also validated first.
    startRequirements_.add(std::make_unique<ArbSequenceRequirementsBuilder>(
        data, allocate, w.channel.arbSequence.node<int>(kArbSequenceHandle), arbSeq.scriptName,
        arbSeq.waveformNames, arbSeq.loopCounts, arbSeq.sampleCounts, arbSeq.markers,
        arbSeq.activeArbSeqScriptName, arbSeq.canStart, w.nodes.outputMode, board_.wfmEngine()));
    builders_.add(std::make_unique<SequenceHandleCheckBuilder>(
        data, w.channel.arbSequence.node<int>(kArbSequenceHandle), board_.wfmEngine().getSequenceTable()));
    // Depends on the write root, not on data as most of its neighbours do; the streaming name
    // builder below takes both.
    builders_.add(std::make_unique<StreamingWriteTimeoutBuilder>(
        w.roots.write, board_.wfmEngine(), w.clock.node<double>(kStreamingWriteTimeout)));
    builders_.add(std::make_unique<StreamingWaveformNameBuilder>(
        data, w.roots.write, allocate, board_.wfmEngine(), w.constants.streamingSupported,
        w.clock.node<std::string>(kStreamingWaveformName), w.clock.node<int>(kStreamingWaveformHandle),
        w.engineSettings.streamingWaveformName));
    // The waveform and the sequence each supply a name and a content node. A script chosen by the
    // user supplies only a name.
    builders_.add(std::make_unique<SelectActiveScriptBuilder>(
        data, allocate, w.nodes.outputMode, arbWfm.scriptName, arbWfm.scriptContent, arbSeq.scriptName,
        arbSeq.scriptContent, w.nodes.scriptName, w.engineSettings.selectedScriptName,
        w.engineSettings.selectedScriptContent));
    // Shares w.nodes.scriptName with the selection above and with ScriptRequirementsBuilder below.
    builders_.add(std::make_unique<DefaultUserSelectScriptBuilder>(
        data, allocate, board_.wfmEngine(), w.channel.script.node<std::string>(kScriptToGenerate),
        w.nodes.scriptName));
    // Brings the start conditions together: w.nodes.canStart is shared with
    // ScriptRequirementsBuilder, and arbSeq.canStart with ArbSequenceRequirementsBuilder. The last
    // argument is the node whose coerced value committedCanStart_ reads in validateBeforeInitiate.
    builders_.add(std::make_unique<VerifyStartBuilder>(
        data, allocate, w.nodes.outputMode, w.engineSettings.selectedScriptName,
        w.engineSettings.selectedScriptContent, w.nodes.canStart, arbSeq.canStart,
        w.engineSettings.canStart));
    startRequirements_.add(std::make_unique<ScriptRequirementsBuilder>(
        data, allocate, w.channel.script.node<std::string>(kScriptToGenerate), w.nodes.scriptName,
        w.nodes.outputMode, w.nodes.canStart, board_.wfmEngine()));
}

// Used only when the board has both a waveform engine and sample-rate conversion. Its two builders
// share arbWfm.inputSampleRate, the node that addSampleRateDefaults sets to a constant instead.
void ArbWfmExpert::addSampleRateBuilders(const Wiring& w) {
    midt::Dependency& data = w.roots.data;
    ArbWfmFeatureNodes& arbWfm = w.nodes.arbWfm;
    // Filled by position: the minimum and maximum for compatibility mode, the same pair for
    // image-protected mode, then the onboard clock rate. The order must follow the fields of
    // SampleRateConstants.
    const SampleRateConstants constants{w.constants.minimumUserSampleRateForCompatibilityMode,
                                        w.constants.maximumUserSampleRateForCompatibilityMode,
                                        w.constants.minimumUserSampleRateForImageProtectedMode,
                                        w.constants.maximumUserSampleRateForImageProtectedMode,
                                        w.constants.onboardSampleClockRate};
    builders_.add(std::make_unique<SampleRateBuilder>(
        data, constants, w.clock.node<SampleClockMode>(kClockMode), w.clock.node<double>(kArbSampleRate),
        w.clock.node<double>(kActualArbSampleRate), w.channel.output.node<bool>(kDigitalFilterEnabled),
        w.engineSettings.sampleRate, w.engineSettings.integerSampleDuplication,
        w.engineSettings.bandwidthControl, arbWfm.inputSampleRate));
    // Combines delays from different places: the lockstep fine adjustment period is device-wide,
    // while the absolute delay and the integer sample delay belong to this channel.
    builders_.add(std::make_unique<ResamplerDelayBuilder>(
        data, arbWfm.inputSampleRate, w.lockstep.common.node<double>(kLockstepFineAdjustmentPeriod),
        w.channel.output.node<double>(kAbsoluteDelay), w.nodes.lockstepIntegerSampleDelay,
        w.engineSettings.delay, w.engineSettings.integerSampleDelay,
        arbWfm.lockstepAppliedAdjustmentInSeconds));
}

// Stands in for addSampleRateBuilders on boards without conversion or without an engine. Two pin
// calls are needed because the attributes are in different groups, and the input sample rate node
// gets the constant 0.0.
void ArbWfmExpert::addSampleRateDefaults(const Wiring& w) {
    w.pin(builders_, w.roots.data, w.clock, kPinnedSampleRate);
    w.pin(builders_, w.roots.data, w.channel.output, kPinnedDigitalFilter);
    builders_.add(
        std::make_unique<DefaultCoercerBuilder<double>>(w.roots.data, w.nodes.arbWfm.inputSampleRate, 0.0));
}

// Gives the feature nodes fixed values and pins the user attributes, group by group, to their
// defaults. The constructor always follows it with addSampleRateDefaults, which covers the sample
// rate and digital filter attributes.
void ArbWfmExpert::addReducedSet(const Wiring& w) {
    midt::Dependency& data = w.roots.data;
    ArbWfmFeatureNodes& arbWfm = w.nodes.arbWfm;
    AnalogFeatureNodes& analog = arbWfm.analog;
    builders_.add(std::make_unique<DefaultCoercerBuilder<bool>>(data, arbWfm.featureEnabled, false));
    builders_.add(std::make_unique<DefaultCoercerBuilder<bool>>(data, w.nodes.arbSeq.featureEnabled, false));
    builders_.add(std::make_unique<DefaultCoercerBuilder<bool>>(data, w.nodes.scriptFeatureEnabled, false));
    modeExpert::addNeutralAnalogChain(builders_, data, analog);
    builders_.add(std::make_unique<DefaultCoercerBuilder<std::vector<std::uint32_t>>>(
        data, arbWfm.markers, std::vector<std::uint32_t>{}));
    // Reads the default from the attribute itself, so this node agrees with the handle pinned
    // below and follows a change of the catalogue default without an edit here.
    builders_.add(std::make_unique<DefaultCoercerBuilder<std::int32_t>>(
        data, arbWfm.arbWfmHandle,
        w.channel.arbWaveform.node<int>(kArbWaveformHandle).recruitErrorInfo().getDefault()));
    w.pin(builders_, data, w.channel.arbWaveform, kPinnedArbWaveform);
    w.pin(builders_, data, w.channel.arbSequence, kPinnedArbSequence);
    w.pin(builders_, data, w.channel.script, kPinnedScript);
    // The streaming attributes are pinned once for each root, matching the full set, where the
    // streaming name builder is also tied to both data and write.
    w.pin(builders_, data, w.clock, kPinnedStreaming);
    w.pin(builders_, w.roots.write, w.clock, kPinnedStreaming);
}

// Returns at once when the committed state allows a start. Otherwise it checks the selected mode,
// script and waveform first, and then the start requirements.
void ArbWfmExpert::validateBeforeInitiate() {
    if (committedCanStart_.getCoerced())
        return;
    WfmGenerationEngineInterface& engine = board_.wfmEngine();
    // These readers are recruited only on the path where a start is not allowed. As temporaries
    // they last until the call ends, so the values read through them stay valid throughout the
    // check.
    validateGenerationSelection(
        channelClockGroup_.node<OutputMode>(kOutputMode).recruitCoercedReader().getCoerced(),
        channelAttributes_.script.node<std::string>(kScriptToGenerate).recruitCoercedReader().getCoerced(),
        channelAttributes_.arbWaveform.node<int>(kArbWaveformHandle).recruitCoercedReader().getCoerced(),
        engine.getWaveformTable(), engine.getScriptTable());
    // Runs in the order of addition: the sequence requirements at index 0, then the script
    // requirements at index 1. An exception from the first keeps the second from running.
    for (std::size_t i = 0; i < startRequirements_.size(); ++i)
        startRequirements_[i].validateStart();
}

}  // namespace qxVelmarQXFgenPlugin
