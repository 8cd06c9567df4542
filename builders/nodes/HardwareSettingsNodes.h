/*
 * Puts a named node over each settings field, so that builders can work on single fields while the
 * record itself stays a plain structure. Three group classes cover the analog, engine and routing
 * fields of one channel; HardwareSettingsNodes owns a list of each and adds the device-level
 * nodes. Each class keeps the reference to its record ahead of its nodes, because the nodes'
 * default initialisers read it. The position of a member thus decides both whether its initialiser
 * is valid and when its node is built and destroyed.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frameworks/midt/nodes/ConstNode.h"
#include "frameworks/midt/nodes/ReferenceNode.h"
#include "hardware/settings/HardwareSettings.h"

// The tree's view of the session's committed-state record: one reference node per field, named by its
// field path, reading and writing the field in place; per channel a constant node with the channel number
// first. Each group builds its nodes in member order and destroys them in reverse.
//
// Thread: that of the tree. The record must outlive the nodes; every builder attached to a node must be
// destroyed before it.
namespace qxVelmarQXFgenPlugin {

// Built from a display name and the address of a field. The node depends on that address, so the
// structure holding the field must neither move nor be replaced by another object while the node
// exists.
template <typename T>
using FieldNode = midt::ReferenceNode<T>;

// The analog fields of one channel. Members are initialised in declaration order, not in the order
// of a constructor's list, so record_ must stay above the nodes: they take addresses through it
// while the object is still being built.
class ChannelAnalogSettingsNodes {
    ChannelAnalogSettings& record_;

public:
    explicit ChannelAnalogSettingsNodes(ChannelAnalogSettings& record) : record_(record) {}

    // clang-format off
    midt::ConstNode<unsigned int> channelID{"channelID", record_.channelID};
    FieldNode<bool> afeFilterEnable{"afeFilterEnable", &record_.afeFilterEnable};
    // Holds the register-map enumeration, whereas the feature nodes express the choice as an
    // AnalogPath and as booleans. A value has to be translated before it can be stored here.
    FieldNode<velmarRegMaps::nVelmarAfeCpldRegMap::tAfePathSelect> gainPath{"gainPath", &record_.gainPath};
    // Same type as AnalogFeatureNodes::gainSettings, of which a channel has two, one under arbWfm
    // and one under stdFunc. The record has a single place, so the two features cannot both keep
    // their result here. The same goes for offset below.
    FieldNode<qxvelmarkbdtypes::AfeGainSettings> gainSettings{"gainSettings", &record_.gainSettings};
    FieldNode<bool> outputEnabled{"outputEnabled", &record_.outputEnabled};
    FieldNode<std::uint16_t> offset{"offset", &record_.offset};
    // clang-format on
};

// The engine fields of one channel. Many lie in nested structures; their display names carry the
// full path from the channel record, which keeps them distinct within the group.
class ChannelEngineSettingsNodes {
    ChannelEngineSettings& record_;
    // This reference and the next three are shortcuts into the nested structures. They must follow
    // record_, which they are bound through, and precede the nodes, which take field addresses
    // through them. They own nothing and stay valid as long as the channel record does.
    QXFgenEngineSettings& engine_ = record_.qxFgenEngineSettings;
    ResamplerSettings& resampler_ = record_.qxFgenEngineSettings.resamplerSettings;
    NcoSettings& nco_ = record_.ncoSettings;
    qxvelmarkbdtypes::SquareWaveSettings& square_ = record_.ncoSettings.squareWaveSettings;

public:
    explicit ChannelEngineSettingsNodes(ChannelEngineSettings& record) : record_(record) {}

    // clang-format off
    midt::ConstNode<unsigned int> instanceID{"instanceID", record_.instanceID};
    // The whole structure is one node value, so its members cannot be followed or written
    // separately here. digitalCorrectionSettings below is handled the same way.
    FieldNode<qxvelmarkbdtypes::FpgaPathSelectSettings> pathSelect{"qxFgenEngineSettings.pathSelect", &engine_.pathSelect};
    FieldNode<std::uint8_t> waitForTrigger{"qxFgenEngineSettings.waitForTrigger", &engine_.waitForTrigger};
    FieldNode<qxvelmarkbdtypes::DigitalCorrectionSettings> digitalCorrectionSettings{"qxFgenEngineSettings.digitalCorrectionSettings", &engine_.digitalCorrectionSettings};
    FieldNode<std::uint8_t> jumpToIdleValue{"qxFgenEngineSettings.jumpToIdleValue", &engine_.jumpToIdleValue};
    FieldNode<std::uint16_t> idleValue{"qxFgenEngineSettings.idleValue", &engine_.idleValue};
    FieldNode<std::uint8_t> jumpToWaitValue{"qxFgenEngineSettings.jumpToWaitValue", &engine_.jumpToWaitValue};
    FieldNode<std::uint16_t> waitValue{"qxFgenEngineSettings.waitValue", &engine_.waitValue};
    FieldNode<std::uint64_t> sampleRate{"qxFgenEngineSettings.resamplerSettings.sampleRate", &resampler_.sampleRate};
    FieldNode<std::uint32_t> integerSampleDuplication{"qxFgenEngineSettings.resamplerSettings.integerSampleDuplication", &resampler_.integerSampleDuplication};
    FieldNode<std::uint32_t> delay{"qxFgenEngineSettings.resamplerSettings.delay", &resampler_.delay};
    FieldNode<std::uint16_t> integerSampleDelay{"qxFgenEngineSettings.resamplerSettings.integerSampleDelay", &resampler_.integerSampleDelay};
    FieldNode<std::uint32_t> bandwidthControl{"qxFgenEngineSettings.resamplerSettings.bandwidthControl", &resampler_.bandwidthControl};
    FieldNode<std::uint8_t> syncMasterTriggerConfig{"qxFgenEngineSettings.syncMasterTriggerConfig", &engine_.syncMasterTriggerConfig};
    FieldNode<std::uint16_t> fixedDacValue{"fixedDacEngineSettings.fixedDacValue", &record_.fixedDacEngineSettings.fixedDacValue};
    FieldNode<std::uint32_t> dcStdFuncValue{"ncoSettings.dcStdFuncValue", &nco_.dcStdFuncValue};
    // A 64-bit field, wide enough for the 48-bit word of computeNcoFrequencyWord, whose negative
    // ratios occupy the upper half of the 48-bit range.
    FieldNode<std::uint64_t> ncoFrequency{"ncoSettings.ncoFrequency", &nco_.ncoFrequency};
    // The 21-bit result of convertPhaseToNcoPhaseWord comes back as a 64-bit integer; its low 32
    // bits hold all of it.
    FieldNode<std::uint32_t> ncoPhase{"ncoSettings.ncoPhase", &nco_.ncoPhase};
    // This node and the next six match the outputs of SquareWaveCalculator::calculate in name,
    // type and order. A scale and its prescale form one number, so they must come from the same
    // calculation.
    FieldNode<std::uint32_t> fallTimeScaleFactor{"ncoSettings.squareWaveSettings.fallTimeScaleFactor", &square_.fallTimeScaleFactor};
    // Signed, because encodeNcoEdgeSlope gives a negative prescale for an edge longer than a
    // period: a fraction of 2 yields -1.
    FieldNode<std::int8_t> fallTimePrescale{"ncoSettings.squareWaveSettings.fallTimePrescale", &square_.fallTimePrescale};
    FieldNode<std::uint32_t> riseTimeScaleFactor{"ncoSettings.squareWaveSettings.riseTimeScaleFactor", &square_.riseTimeScaleFactor};
    FieldNode<std::int8_t> riseTimePrescale{"ncoSettings.squareWaveSettings.riseTimePrescale", &square_.riseTimePrescale};
    // The three positions count in steps of 2^-48 period. As computed by
    // computeNcoSquareWaveTiming they rise strictly from highTimeEnd through fallEdgeEnd to
    // lowTimeEnd, or all three hold 2^48 - 1. Replacing just one of them can break that order.
    FieldNode<std::uint64_t> highTimeEnd{"ncoSettings.squareWaveSettings.highTimeEnd", &square_.highTimeEnd};
    FieldNode<std::uint64_t> fallEdgeEnd{"ncoSettings.squareWaveSettings.fallEdgeEnd", &square_.fallEdgeEnd};
    FieldNode<std::uint64_t> lowTimeEnd{"ncoSettings.squareWaveSettings.lowTimeEnd", &square_.lowTimeEnd};
    // The four use flags are independent nodes. Nothing in this group makes them exclude each
    // other, so whoever writes them has to keep the combination consistent.
    FieldNode<bool> useSquareWave{"ncoSettings.useSquareWave", &nco_.useSquareWave};
    FieldNode<bool> useSineWave{"ncoSettings.useSineWave", &nco_.useSineWave};
    FieldNode<bool> useNoise{"ncoSettings.useNoise", &nco_.useNoise};
    FieldNode<bool> useDcStdFunc{"ncoSettings.useDcStdFunc", &nco_.useDcStdFunc};
    // The node refers to the vector object, not to its elements, so the vector may grow or
    // reallocate without making the node's address stale.
    FieldNode<std::vector<std::uint32_t>> ncoBuffer{"ncoBuffer", &record_.ncoBuffer};
    // Reached through the nested freqListSettings, while the list and its start phase below are
    // direct fields of the channel record; the display names show the difference.
    FieldNode<velmarRegMaps::QXFGEN6634FrequencyListConstants::nTriggerModeReg::nTriggerMode::tTriggerMode> triggerMode{"freqListSettings.triggerMode", &record_.freqListSettings.triggerMode};
    FieldNode<std::vector<qxvelmarkbdtypes::FrequencyListData>> frequencyListDataArray{"frequencyListDataArray", &record_.frequencyListDataArray};
    FieldNode<std::uint32_t> frequencyListStartPhase{"frequencyListStartPhase", &record_.frequencyListStartPhase};
    FieldNode<std::string> selectedScriptName{"selectedScriptName", &record_.selectedScriptName};
    FieldNode<std::string> selectedScriptContent{"selectedScriptContent", &record_.selectedScriptContent};
    FieldNode<std::string> streamingWaveformName{"streamingWaveformName", &record_.streamingWaveformName};
    FieldNode<bool> canStart{"canStart", &record_.canStart};
    // clang-format on
};

// The terminal names of one channel, all held as strings. As in the other groups, record_ must be
// declared before the nodes that read it.
class ChannelRoutingTerminalsNodes {
    ChannelRoutingTerminals& record_;

public:
    explicit ChannelRoutingTerminalsNodes(ChannelRoutingTerminals& record) : record_(record) {}

    // clang-format off
    midt::ConstNode<unsigned int> instanceID{"instanceID", record_.instanceID};
    FieldNode<std::string> startTriggerSourceTerminal{"startTriggerSourceTerminal", &record_.startTriggerSourceTerminal};
    FieldNode<std::string> scriptTrigger0SourceTerminal{"scriptTrigger0SourceTerminal", &record_.scriptTrigger0SourceTerminal};
    FieldNode<std::string> scriptTrigger1SourceTerminal{"scriptTrigger1SourceTerminal", &record_.scriptTrigger1SourceTerminal};
    FieldNode<std::string> scriptTrigger2SourceTerminal{"scriptTrigger2SourceTerminal", &record_.scriptTrigger2SourceTerminal};
    FieldNode<std::string> scriptTrigger3SourceTerminal{"scriptTrigger3SourceTerminal", &record_.scriptTrigger3SourceTerminal};
    // Output fields with a plural name still hold one string each, so changing a single
    // destination means writing the whole string again.
    FieldNode<std::string> startTriggerOutputTerminals{"startTriggerOutputTerminals", &record_.startTriggerOutputTerminals};
    FieldNode<std::string> scriptTrigger0OutputTerminals{"scriptTrigger0OutputTerminals", &record_.scriptTrigger0OutputTerminals};
    FieldNode<std::string> scriptTrigger1OutputTerminals{"scriptTrigger1OutputTerminals", &record_.scriptTrigger1OutputTerminals};
    FieldNode<std::string> scriptTrigger2OutputTerminals{"scriptTrigger2OutputTerminals", &record_.scriptTrigger2OutputTerminals};
    FieldNode<std::string> scriptTrigger3OutputTerminals{"scriptTrigger3OutputTerminals", &record_.scriptTrigger3OutputTerminals};
    FieldNode<std::string> marker0OutputTerminals{"marker0OutputTerminals", &record_.marker0OutputTerminals};
    FieldNode<std::string> marker1OutputTerminals{"marker1OutputTerminals", &record_.marker1OutputTerminals};
    FieldNode<std::string> marker2OutputTerminals{"marker2OutputTerminals", &record_.marker2OutputTerminals};
    FieldNode<std::string> marker3OutputTerminals{"marker3OutputTerminals", &record_.marker3OutputTerminals};
    FieldNode<std::string> readyForStartEventOutputTerminals{"readyForStartEventOutputTerminals", &record_.readyForStartEventOutputTerminals};
    FieldNode<std::string> startedEventOutputTerminals{"startedEventOutputTerminals", &record_.startedEventOutputTerminals};
    FieldNode<std::string> doneEventOutputTerminals{"doneEventOutputTerminals", &record_.doneEventOutputTerminals};
    FieldNode<std::string> lockstepOutputTerminal{"lockstepOutputTerminal", &record_.lockstepOutputTerminal};
    FieldNode<std::string> syncPulseOutputTerminal{"syncPulseOutputTerminal", &record_.syncPulseOutputTerminal};
    FieldNode<std::string> syncPulseSourceTerminal{"syncPulseSourceTerminal", &record_.syncPulseSourceTerminal};
    // clang-format on
};

// The node tables of a whole record. Destroyed in reverse member order: the device-level nodes last to
// first, then the routing, engine and analog groups (each list first to last).
class HardwareSettingsNodes {
    // Groups are held by pointer so that growing a list moves only the pointers. Nodes stored
    // directly in the vector would change address on reallocation, and anything attached to them
    // would be left pointing at the old place.
    template <typename Group>
    using GroupList = std::vector<std::unique_ptr<Group>>;

public:
    // The device-level nodes already exist when the constructor body starts to fill the channel
    // lists, although the lists are declared first.
    explicit HardwareSettingsNodes(HardwareSettings& record);
    // Declaring the copy operations as deleted also suppresses the implicit moves, so the
    // device-level nodes keep their addresses for the life of this object.
    HardwareSettingsNodes(const HardwareSettingsNodes&) = delete;
    HardwareSettingsNodes& operator=(const HardwareSettingsNodes&) = delete;
    ~HardwareSettingsNodes();

    // The lists start empty and are filled with equal lengths, one entry per channel, in the order
    // of the record. Being declared ahead of the device-level nodes, they are destroyed after
    // them; moving them down would reverse that.
    GroupList<ChannelAnalogSettingsNodes> analog;
    GroupList<ChannelEngineSettingsNodes> engine;
    GroupList<ChannelRoutingTerminalsNodes> routing;

private:
    // Sits between the lists and the device-level nodes because those nodes' initialisers read it.
    // This is why the access changes to private and back; gathering the private members at the end
    // would make the nodes use an unbound reference.
    HardwareSettings& record_;

public:
    // clang-format off
    FieldNode<std::uint16_t> phaseFrequencyDac{"phaseFrequencyDac", &record_.phaseFrequencyDac};
    FieldNode<qxvelmarkbdtypes::nReferenceClock::ClockSource> refClockSource{"refClockSource", &record_.refClockSource};
    FieldNode<std::uint16_t> voltageRefAdjust{"voltageRefAdjust", &record_.voltageRefAdjust};
    FieldNode<velmarRegMaps::nVelmarRegMap::tCalibrationEnableType> calibrationAdcEnableType{"calibrationAdcEnableType", &record_.calibrationAdcEnableType};
    // One setting for the start trigger and one for each of script triggers 0 to 3. They exist
    // once per device, whereas the terminals of these triggers are kept per channel in
    // ChannelRoutingTerminalsNodes.
    FieldNode<qxvelmarkbdtypes::TriggerSyncSettings> lockstepStartTriggerSyncSettings{"lockstepStartTriggerSyncSettings", &record_.lockstepStartTriggerSyncSettings};
    FieldNode<qxvelmarkbdtypes::TriggerSyncSettings> lockstepScriptTrigger0SyncSettings{"lockstepScriptTrigger0SyncSettings", &record_.lockstepScriptTrigger0SyncSettings};
    FieldNode<qxvelmarkbdtypes::TriggerSyncSettings> lockstepScriptTrigger1SyncSettings{"lockstepScriptTrigger1SyncSettings", &record_.lockstepScriptTrigger1SyncSettings};
    FieldNode<qxvelmarkbdtypes::TriggerSyncSettings> lockstepScriptTrigger2SyncSettings{"lockstepScriptTrigger2SyncSettings", &record_.lockstepScriptTrigger2SyncSettings};
    FieldNode<qxvelmarkbdtypes::TriggerSyncSettings> lockstepScriptTrigger3SyncSettings{"lockstepScriptTrigger3SyncSettings", &record_.lockstepScriptTrigger3SyncSettings};
    FieldNode<std::uint32_t> pDutyCycle{"pDutyCycle", &record_.pDutyCycle};
    FieldNode<std::uint32_t> nDutyCycle{"nDutyCycle", &record_.nDutyCycle};
    // The display names of the two power flags are free text, not the field path, so a lookup by
    // field name does not match them.
    FieldNode<bool> auxPowerEnabled{"AUX Power Enabled", &record_.auxPowerEnabled};
    FieldNode<bool> pfiPowerEnabled{"PFI Power Enabled", &record_.pfiPowerEnabled};
    // clang-format on
};

}  // namespace qxVelmarQXFgenPlugin
