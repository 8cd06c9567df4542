/*
 * Builds the object graph that ties a signal generator session's attribute nodes to the settings
 * nodes of its channels and board. createBuilders drives it: it gathers each channel's roots,
 * attribute groups and settings tables into a ChannelParts, adds that channel's builders, then
 * adds the lockstep expert and the session-wide builders. Board capabilities and the trigger
 * routing flag decide which parts are made. Builders take references to shared nodes, so one
 * builder's target can be the next one's source. Ordinary builders go to builders_, while the
 * enforcers of fixed defaults and enumerations go mostly to defaultEnforcers_ under a root of
 * their own.
 */
#include "experts/VelmarQXFgenExpert.h"

#include <array>
#include <utility>
#include <vector>

#include "attributes/iviFgen/conversion/conversion.h"
#include "attributes/table/AttributeEnumerationCheck.h"
#include "attributes/table/TerminalNameCheck.h"
#include "builders/DefaultEnforcedAttributes.h"
#include "builders/EnumerationEnforcerBuilder.h"
#include "builders/FgenScriptTriggerResolver.h"
#include "builders/FgenStartTriggerResolver.h"
#include "builders/FgenStartTriggerSetupBuilder.h"
#include "builders/IviFgenAttributeResolverBuilder.h"
#include "builders/MapAttrToSettingBuilder.h"
#include "builders/RangeEnforcerBuilder.h"
#include "builders/RefClockSourceAttributeSetupBuilder.h"
#include "builders/VectorChoiceBuilder.h"
#include "builders/components/arbwfm/IviFgenArbWfmMarkerBuilder.h"
#include "builders/components/common/AnalogFilterEnabledBuilder.h"
#include "builders/components/common/ClockingBuilder.h"
#include "builders/components/common/EventOutputTerminalBuilder.h"
#include "builders/components/common/ImmediateTriggerBuilder.h"
#include "builders/components/common/PfiEnableBuilder.h"
#include "builders/components/common/SampleDelayBuilder.h"
#include "builders/components/common/TriggerSourceTerminalBuilder.h"
#include "builders/components/freqlist/FrequencyListSelectionEnforcerBuilder.h"
#include "builders/components/outputPath/IdleBehaviorBuilder.h"
#include "builders/components/outputPath/ImpedanceFactorBuilder.h"
#include "builders/components/outputPath/MultiChannelOutputModeEnforcerBuilder.h"
#include "builders/components/outputPath/OutputModeBuilder.h"
#include "builders/utilities/BuilderFactories.h"
#include "experts/ExpertErrors.h"
#include "experts/components/arbwfm/ArbWfmExpert.h"
#include "experts/components/freqlist/FrequencyListExpert.h"
#include "experts/components/lockstep/VelmarLockstepExpert.h"
#include "experts/components/stdfunc/StdFuncExpert.h"
#include "foundation/constants/AttributeIds.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "rocout/RoCoSession.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// Passed to the enforcers that apply when the board cannot route triggers. The other default
// enforcers pass kErrorInvalidValue, so the two cases stay distinguishable by code.
constexpr std::int32_t kErrorDefaultOnly = qxerr::catalogue::kErrorDefaultOnly.code;

// Analog tables are keyed by channelID, while the template below reads instanceID. For an analog
// table overload resolution prefers this non-template function, which lets tableOf search either
// kind with the same code.
std::uint32_t keyOf(const ChannelAnalogSettingsNodes& table) {
    return table.channelID.getCoerced();
}
template <typename Table>
std::uint32_t keyOf(const Table& table) {
    return table.instanceID.getCoerced();
}

// The committed-state table of `channel` in one of the session's per-channel lists.
template <typename Table>
Table& tableOf(const std::vector<std::unique_ptr<Table>>& tables, std::uint32_t channel) {
    // Linear search by key, not by position, so the order of the tables does not matter. If two
    // tables shared a key, the first would win. A channel with no table ends in a software fault,
    // since there is no reference to return.
    for (const auto& table : tables) {
        if (keyOf(*table) == channel)
            return *table;
    }
    throwSoftwareFault("Wrong instance ID");
}

// The node of attribute `id` in the first of `groups` that has it.
using GroupSearch = std::vector<AttributeGroup*>;

// The order of groups is significant: when two groups contain the same id, the earlier one
// supplies the node. The list must not be empty, because the fallback calls front() on it.
template <typename T>
midt::DependencyAttribute<T>& nodeIn(const GroupSearch& groups, std::uint32_t id) {
    for (AttributeGroup* group : groups) {
        if (group->contains(id))
            return group->node<T>(id);
    }
    return groups.front()->node<T>(id);  // raises the group's lookup fault
}

// Takes a position in the list, not a channel number, and turns an index past the end into a
// software fault. The reference is to the object behind the unique_ptr, so it stays valid if the
// vector itself reallocates.
template <typename Node>
auto& element(const std::vector<std::unique_ptr<Node>>& list, std::size_t index) {
    if (index >= list.size())
        throwSoftwareFault("Invalid instance ID");
    return *list[index];
}

using RoutingField = FieldNode<std::string> ChannelRoutingTerminalsNodes::*;
// Pointers to members let a loop index fields that are separate named members of the routing
// table. Position k has to stay the field of script trigger k: entry 2 is
// scriptTrigger2SourceTerminal, and createTriggerBuilders pairs it with
// attributes_.scriptTriggers[2].
constexpr std::array<RoutingField, 4> kScriptTriggerSourceFields{
    &ChannelRoutingTerminalsNodes::scriptTrigger0SourceTerminal,
    &ChannelRoutingTerminalsNodes::scriptTrigger1SourceTerminal,
    &ChannelRoutingTerminalsNodes::scriptTrigger2SourceTerminal,
    &ChannelRoutingTerminalsNodes::scriptTrigger3SourceTerminal};
// Runs parallel to the source fields above, but for the terminals a script trigger is exported to.
// Its size also caps the export loop in createTriggerBuilders.
constexpr std::array<RoutingField, 4> kScriptTriggerOutputFields{
    &ChannelRoutingTerminalsNodes::scriptTrigger0OutputTerminals,
    &ChannelRoutingTerminalsNodes::scriptTrigger1OutputTerminals,
    &ChannelRoutingTerminalsNodes::scriptTrigger2OutputTerminals,
    &ChannelRoutingTerminalsNodes::scriptTrigger3OutputTerminals};
// Indexed by marker event number. Entry 0 is wired apart from the rest in createTriggerBuilders,
// whose loop over this array starts at 1.
constexpr std::array<RoutingField, 4> kMarkerOutputFields{
    &ChannelRoutingTerminalsNodes::marker0OutputTerminals,
    &ChannelRoutingTerminalsNodes::marker1OutputTerminals,
    &ChannelRoutingTerminalsNodes::marker2OutputTerminals,
    &ChannelRoutingTerminalsNodes::marker3OutputTerminals};

// The node of every row of `table`, from the first of `groups` that has it.
auto attributesIn(GroupSearch groups) {
    // The groups are captured by copy because the lambda outlives this function's parameter. The
    // type_identity argument carries only the value type, so a caller can select T for each row by
    // ordinary deduction, and the explicit return type keeps the result a reference to the node
    // rather than a copy.
    return [groups]<typename T>(std::type_identity<T>,
                                std::uint32_t attribute) -> midt::DependencyAttribute<T>& {
        return nodeIn<T>(groups, attribute);
    };
}

}  // namespace

// Gives an attribute the adapter interface that a builder asks for. An attribute that already
// implements Interface is returned as itself; otherwise a View is wrapped round it. Nothing is
// cached, so asking twice for an attribute that needs a view creates two views.
template <typename Interface, typename View, typename Presented>
Interface& VelmarQXFgenExpert::adapterOf(AttributeGroup& group, std::uint32_t attributeId) {
    atat::Attribute<Presented>& attribute = group.plain<Presented>(attributeId);
    if (auto* adapter = dynamic_cast<Interface*>(&attribute))
        return *adapter;
    auto view = std::make_unique<View>(attribute);
    // The reference is taken before the move, which leaves view empty. Moving the pointer does not
    // move the object, so the reference remains good for as long as adapterViews_ keeps the view,
    // and the builders that receive it depend on that.
    Interface& adapter = *view;
    adapterViews_.add(std::move(view));
    return adapter;
}

// Runs the whole construction. The channel loop comes first, followed by the session-wide parts
// that are shared between channels. The device name matters only on a board that routes triggers,
// and the session and product code are only passed on to the lockstep expert.
void VelmarQXFgenExpert::createBuilders(const std::string& routingDeviceName, std::uint32_t iviSession,
                                        std::int32_t productCode) {
    midt::Dependency& common = roots_.commonData.getDependency();
    // Null when the board has neither engine capability. The trigger, lockstep and PFI parts below
    // are then left out, and the routing attributes are pinned to their defaults instead.
    GenerationEngineInterface* masterEngine = getMasterEngine();
    for (std::size_t i = 0; i < channelNodes_.size(); ++i) {
        const ChannelParts channel = channelParts(i);
        createChannelBuilders(channel, masterEngine);
        createDelayBuilders(channel);
        ChannelEngineSettings& record =
            settings_.findInstance(static_cast<std::uint32_t>(channel.features.channelId));
        // With a master engine every channel's record names the same master; without one, each
        // record names itself. For example, if the master's instance ID is 0, the record with
        // instanceID 1 stores 0, but with no master it stores 1. The value is narrowed to eight
        // bits.
        setMasterInstance(record, static_cast<std::uint8_t>(masterEngine ? masterEngine->getMasterInstanceId()
                                                                         : record.instanceID));
    }
    // The expert is built for the master's channel alone, so it sits outside the channel loop.
    if (masterEngine)
        createLockstepExpert(*masterEngine, iviSession, productCode);
    createClockBuilders(common);
    createTriggerResolvers(common);
    createCommittedCopies(common);
    // Same condition as the one that guards createTriggerBuilders, so trigger attributes are
    // either wired to routing tables or held to defaults, not both. An empty device name on a
    // routing board skips only the PFI builder; it does not switch to the default enforcers.
    if (masterEngine && routesTriggers()) {
        if (!routingDeviceName.empty())
            createPfiEnableBuilder(common, routingDeviceName);
    } else {
        createRoutingDefaultEnforcers(common);
    }
    createOutputModeEnforcers(common);
    createSparseMarkerViewsOfNoChannel(common);
    createDeviceDefaultEnforcers();
}

// A marker event past the session's channels (a script's marker) holds a sparse-marker view as the
// channel's own does: its handle names a waveform the session holds, and its count and destination read
// that waveform's marker.
void VelmarQXFgenExpert::createSparseMarkerViewsOfNoChannel(midt::Dependency& common) {
    // The marker builder takes the waveform engine by reference, so there is nothing to bind these
    // views to on a board without one.
    if (!board_.hasWfmEngine())
        return;
    // Marker events that share an index with a channel belong to that channel and reach its
    // ArbWfmExpert through channelParts. Starting at the channel count covers the remainder: with
    // 2 channels and 4 marker events, indices 2 and 3 are handled here.
    for (std::size_t index = attributes_.channels.size(); index < attributes_.markerEvents.size(); ++index) {
        AttributeGroup& event = *attributes_.markerEvents[index];
        addBuilder(builders_, std::make_unique<IviFgenArbWfmMarkerBuilder>(
                                  common, event.node<int>(attributeId::kIviSparsemarkerWfmhandle),
                                  event.node<std::string>(attributeId::kMarkerEventOutputTerminal),
                                  event.node<std::string>(attributeId::kIviSparsemarkerDestination),
                                  event.node<int>(attributeId::kIviSparsemarkerCount), board_.wfmEngine()));
    }
}

// The limits that tie a channel's output mode to other attributes, which only the commit refuses.
void VelmarQXFgenExpert::createOutputModeEnforcers(midt::Dependency& common) {
    // Pairs each channel ID with a reference to its output mode node. A reference_wrapper is used
    // because a vector cannot hold plain references, and the builder has to see the live node
    // rather than a copy.
    std::vector<std::pair<std::int32_t,
                          std::reference_wrapper<MultiChannelOutputModeEnforcerBuilder::OutputModeAttribute>>>
        outputModes;
    for (std::size_t i = 0; i < channelNodes_.size(); ++i) {
        auto& outputMode = element(attributes_.generation, i).node<OutputMode>(attributeId::kOutputMode);
        outputModes.emplace_back(channelNodes_[i]->channelId, outputMode);
        // Skips only the frequency list part. The channel's output mode has already been recorded
        // above, so the check across channels still covers it.
        if (!board_.supportsFrequencyList())
            continue;
        auto selection = std::make_unique<FrequencyListSelectionEnforcerBuilder>(
            common, outputMode,
            element(attributes_.channels, i).frequencyList.node<int>(attributeId::kFreqListHandle),
            board_.frequencyListEngine().getFrequencyListTable());
        // listSelections_ keeps a non-owning pointer, taken before ownership moves to builders_.
        // It is usable only while builders_ still holds that builder.
        listSelections_.emplace_back(channelNodes_[i]->channelId, selection.get());
        addBuilder(builders_, std::move(selection));
    }
    // Added after the loop because it relates the output modes of all channels to one another and
    // needs the complete list.
    addBuilder(builders_, std::make_unique<MultiChannelOutputModeEnforcerBuilder>(common, channelNumbers(),
                                                                                  outputModes));
}

// Combines two ways of finding a channel's parts. Roots and attribute groups are taken by
// position, so those lists must follow the order of channelNodes_; settings tables are looked up
// by channel ID and may be in any order. A missing attribute group or table raises a software
// fault.
VelmarQXFgenExpert::ChannelParts VelmarQXFgenExpert::channelParts(std::size_t index) {
    ChannelFeatureNodes& features = *channelNodes_[index];
    const auto channel = static_cast<std::uint32_t>(features.channelId);
    return {roots_.channelData.nodeAt(index).getDependency(), roots_.writeWfm.nodeAt(index).getDependency(),
            roots_.allocateWfm.nodeAt(index).getDependency(), element(attributes_.channels, index),
            element(attributes_.generation, index),           element(attributes_.markerEvents, index),
            tableOf(settingsNodes_.analog, channel),          tableOf(settingsNodes_.engine, channel),
            tableOf(settingsNodes_.routing, channel),         features};
}

void VelmarQXFgenExpert::createChannelBuilders(const ChannelParts& channel,
                                               GenerationEngineInterface* masterEngine) {
    createChannelAdapterBuilders(channel);
    createChannelChoiceBuilders(channel);
    createModeExperts(channel);
    addBuilder(builders_,
               std::make_unique<OutputModeBuilder>(
                   channel.dataRoot, channel.features.outputMode, channel.features, channel.analog,
                   channel.engine, channel.attributes.output.node<AnalogPath>(attributeId::kAnalogPath)));
    // One lockstepSyncMasterTriggerConfig_ node is the source for every channel, each with its own
    // engine setting as target. The lockstep expert is handed the same node, which is how its
    // configuration reaches all channels.
    addBuilder(builders_,
               makeUnaryFunctionBuilder<unsigned char>(channel.dataRoot, lockstepSyncMasterTriggerConfig_,
                                                       channel.engine.syncMasterTriggerConfig));
    // The event terminal builders need the master engine, and the routing tables matter only on a
    // board that routes triggers, so both conditions must hold.
    if (masterEngine && routesTriggers())
        createTriggerBuilders(channel, *masterEngine);
    createIdleAndWaitBuilders(channel);
    createChannelDefaultEnforcers(channel);
}

// Links two pairs of attributes that present one setting in different types: the sample clock
// source as string and integer, and the terminal configuration as enumeration and integer. Each
// pair gets a setup builder and then a resolver builder over the same two ends, the resolver with
// a function that converts the native value to the integer form.
void VelmarQXFgenExpert::createChannelAdapterBuilders(const ChannelParts& channel) {
    using UpdateClockSource = IviAdapterInterface<int, std::string>;
    using TerminalConfigurationIvi = IviAdapterInterface<int, TerminalConfiguration>;
    AttributeGroup& generation = channel.generation;
    AttributeGroup& output = channel.attributes.output;
    // The attribute stores an int, but the builders work with it through a string-valued
    // interface. adapterOf supplies a view when the attribute does not implement that interface
    // itself.
    auto& updateClockSource = adapterOf<UpdateClockSource, AttributeAdapterView<int, std::string>, int>(
        generation, attributeId::kUpdateClockSource);
    auto& sampleClockSource = generation.node<std::string>(attributeId::kSampleClockSource);
    addBuilder(builders_,
               makeIviFgenAttributeSetupBuilder(channel.dataRoot, sampleClockSource, updateClockSource));
    addBuilder(builders_, std::make_unique<IviFgenAttributeResolverBuilder<std::string, int>>(
                              channel.dataRoot, sampleClockSource, updateClockSource,
                              sampleClockSourceToUpdateClockSource));
    auto& terminalConfigurationIvi =
        adapterOf<TerminalConfigurationIvi, AttributeAdapterView<int, TerminalConfiguration>, int>(
            output, attributeId::kIviTerminalConfiguration);
    auto& terminalConfiguration = output.node<TerminalConfiguration>(attributeId::kTerminalConfiguration);
    addBuilder(builders_, makeIviFgenAttributeSetupBuilder(channel.dataRoot, terminalConfiguration,
                                                           terminalConfigurationIvi));
    addBuilder(builders_, std::make_unique<IviFgenAttributeResolverBuilder<TerminalConfiguration, int>>(
                              channel.dataRoot, terminalConfiguration, terminalConfigurationIvi,
                              terminalConfigurationToIvi));
}

// Restricts the channel's attributes to what the board constants allow. Some builders are given a
// separate features or analog node as target, which leaves the attribute node apart from the
// result; others get the same node at both ends and so act on the attribute in place.
void VelmarQXFgenExpert::createChannelChoiceBuilders(const ChannelParts& channel) {
    midt::Dependency& parent = channel.dataRoot;
    AttributeGroup& output = channel.attributes.output;
    auto& sampleClockMode = channel.generation.node<SampleClockMode>(attributeId::kClockMode);
    auto& waveform = channel.attributes.standardFunction.node<WfmType>(attributeId::kFuncWaveform);
    auto& outputImpedance = output.node<double>(attributeId::kOutputImpedance);
    auto& digitalGain = output.node<double>(attributeId::kDigitalGain);
    auto& terminalConfiguration = output.node<TerminalConfiguration>(attributeId::kTerminalConfiguration);
    // The target is features.outputMode, not the attribute. Builders further on, such as those for
    // idle behavior and script-only markers, read that node, so they work from the checked mode.
    addBuilder(builders_, std::make_unique<VectorChoiceBuilder<OutputMode>>(
                              parent, channel.generation.node<OutputMode>(attributeId::kOutputMode),
                              constants_.allowedOutputModes, channel.features.outputMode));
    // The same node is both source and target here, and likewise for the waveform, digital gain
    // and output impedance below.
    addBuilder(builders_, std::make_unique<VectorChoiceBuilder<SampleClockMode>>(
                              parent, sampleClockMode, constants_.allowedSampleClockModes, sampleClockMode));
    addBuilder(builders_, std::make_unique<VectorChoiceBuilder<WfmType>>(
                              parent, waveform, constants_.allowedStandardFunctionWaveformTypes, waveform));
    addBuilder(builders_,
               makeUnaryFunctionBuilder<bool>(parent, output.node<bool>(attributeId::kOutputEnabled),
                                              channel.analog.outputEnabled));
    addBuilder(builders_, std::make_unique<AnalogFilterEnabledBuilder>(
                              parent, output.node<bool>(attributeId::kAnalogFilterEnabled),
                              channel.analog.afeFilterEnable));
    addBuilder(builders_, std::make_unique<RangeEnforcerBuilder<double, double>>(
                              parent, digitalGain, digitalGain, constants_.minimumDigitalGain,
                              constants_.maximumDigitalGain));
    addBuilder(builders_, std::make_unique<ImpedanceFactorBuilder>(parent, channel.attributes.impedances(),
                                                                   channel.features.impedanceFactor));
    addBuilder(builders_, std::make_unique<VectorChoiceBuilder<double>>(
                              parent, outputImpedance, constants_.allowedOutputImpedances, outputImpedance));
    // The checked configuration goes to the features node, while the attribute node is also one
    // end of the integer adapter pair set up in createChannelAdapterBuilders.
    addBuilder(builders_, std::make_unique<VectorChoiceBuilder<TerminalConfiguration>>(
                              parent, terminalConfiguration, constants_.allowedTerminalConfigurations,
                              channel.features.terminalConfiguration));
}

// Creates all three mode experts for each channel whatever its current output mode, since the mode
// is an attribute that can change after construction. The start trigger group is the session's own
// and is shared by every channel's experts.
void VelmarQXFgenExpert::createModeExperts(const ChannelParts& channel) {
    AttributeGroup& startTrigger = attributes_.startTrigger;
    // This expert alone receives the write and allocate roots and the channel's marker group,
    // besides the data root that the other two also work under.
    arbWfmExperts_.add(std::make_unique<ArbWfmExpert>(
        board_, ArbWfmExpert::Roots{channel.dataRoot, channel.writeRoot, channel.allocateRoot}, constants_,
        channel.attributes, startTrigger, channel.generation, channel.markerGroup, attributes_.lockstep,
        channel.features, channel.engine));
    stdFuncExperts_.add(std::make_unique<StdFuncExpert>(
        board_, channel.dataRoot, constants_, channel.attributes, channel.generation, startTrigger,
        attributes_.lockstep, channel.features, channel.engine));
    frequencyListExperts_.add(std::make_unique<FrequencyListExpert>(
        board_, channel.dataRoot, constants_, channel.attributes, channel.generation, startTrigger,
        channel.features, channel.engine));
}

// Wires what the channel outputs while idle and while waiting. Idle behavior needs a chain of
// builders because it depends on the output mode and on whether the user chose a value; wait
// behavior is a direct mapping from attribute to setting.
void VelmarQXFgenExpert::createIdleAndWaitBuilders(const ChannelParts& channel) {
    midt::Dependency& parent = channel.dataRoot;
    AttributeGroup& output = channel.attributes.output;
    auto& idleBehavior = output.node<IdleBehavior>(attributeId::kIdleBehavior);
    // Its target, userHasSetIdleBehavior, is an input of the next builder. That flag keeps a
    // user's choice distinguishable from a value derived from the output mode, although both end
    // up in the same idleBehavior node.
    addBuilder(builders_, std::make_unique<IdleBehaviorAuthorBuilder>(
                              parent, idleBehavior, channel.features.userHasSetIdleBehavior));
    addBuilder(builders_, std::make_unique<IdleBehaviorAttributeBuilder>(
                              parent, constants_.idleBehaviorAttrToSettingMap, channel.features.outputMode,
                              channel.features.userHasSetIdleBehavior, idleBehavior));
    // Last link of the chain: takes the idleBehavior node that the previous builder targets and
    // carries it to the engine's jumpToIdleValue. Both builders use the same map, so a behavior
    // added to the attribute needs its entry there.
    addBuilder(builders_,
               std::make_unique<IdleBehaviorSettingBuilder>(parent, constants_.idleBehaviorAttrToSettingMap,
                                                            idleBehavior, channel.engine.jumpToIdleValue));
    addBuilder(builders_, std::make_unique<MapAttrToSettingBuilder<WaitBehavior, unsigned char>>(
                              parent, output.node<WaitBehavior>(attributeId::kWaitBehavior),
                              channel.engine.jumpToWaitValue, constants_.waitBehaviorAttrToSettingMap));
    // Both values share one DAC code range and one conversion from int to unsigned short, so the
    // limits have to fit in 16 bits. The pairs hold pointers to the setting nodes because
    // std::pair would otherwise try to store the nodes by value.
    for (const auto& [value, setting] : {std::pair{attributeId::kIdleValue, &channel.engine.idleValue},
                                         std::pair{attributeId::kWaitValue, &channel.engine.waitValue}}) {
        addBuilder(builders_, std::make_unique<RangeEnforcerBuilder<int, unsigned short>>(
                                  parent, output.node<int>(value), *setting, constants_.minimumDacCode,
                                  constants_.maximumDacCode));
    }
}

void VelmarQXFgenExpert::createChannelDefaultEnforcers(const ChannelParts& channel) {
    namespace tables = defaultEnforcedAttributes;
    // Rows are looked up in the generation group first, then output, then standard function. A row
    // present in more than one of them is enforced on the first only.
    addDefaultEnforcers(defaultEnforcers_, defaultAttributesRoot_, tables::kChannel, kErrorInvalidValue,
                        attributesIn({&channel.generation, &channel.attributes.output,
                                      &channel.attributes.standardFunction}));
    // Covers only the marker event at this channel's own index. createDeviceDefaultEnforcers
    // applies the same table to the events beyond the channel count.
    addDefaultEnforcers(defaultEnforcers_, defaultAttributesRoot_, tables::kMarkerEventOfChannel,
                        kErrorInvalidValue, attributesIn({&channel.markerGroup}));
}

// Relates each channel's absolute delay to the lockstep delay. The lockstep nodes are common to
// the session while absoluteDelay is per channel, so every channel's builders meet at the same
// lockstepDelay node. This runs for all boards, with or without a master engine.
void VelmarQXFgenExpert::createDelayBuilders(const ChannelParts& channel) {
    AttributeGroup& lockstep = attributes_.lockstep.common;
    auto& period = lockstep.node<double>(attributeId::kLockstepFineAdjustmentPeriod);
    auto& lockstepDelay = lockstep.node<double>(attributeId::kInternalLockstepDelay);
    auto& absoluteDelay = channel.attributes.output.node<double>(attributeId::kAbsoluteDelay);
    addBuilder(builders_,
               std::make_unique<AbsoluteDelayBuilder>(
                   channel.dataRoot, constants_.fineTimebaseAdjustmentRange, lockstepDelay, absoluteDelay));
    addBuilder(builders_, std::make_unique<LockstepSampleDelayBuilder>(
                              channel.dataRoot, period,
                              lockstep.node<unsigned int>(attributeId::kLockstepAdcToFpgaRatio),
                              lockstepDelay, absoluteDelay, channel.features.lockstepIntegerSampleDelay));
}

// Fills one channel's routing table from trigger and event attributes. Those attributes belong
// mainly to the session, so each channel is wired from the same sources into its own table. Call
// it only with a master engine, because the output terminal builders receive its address.
void VelmarQXFgenExpert::createTriggerBuilders(const ChannelParts& channel,
                                               GenerationEngineInterface& masterEngine) {
    midt::Dependency& parent = channel.dataRoot;
    ChannelRoutingTerminalsNodes& routing = channel.routing;
    AttributeGroup& startTrigger = attributes_.startTrigger;
    auto& startType = startTrigger.node<TriggerType>(attributeId::kStartTriggerType);
    addBuilder(builders_,
               std::make_unique<ImmediateTriggerBuilder>(parent, startType, channel.engine.waitForTrigger));
    addBuilder(builders_,
               std::make_unique<TriggerSourceTerminalBuilder>(
                   parent, startTrigger.node<std::string>(attributeId::kDigitalEdgeStartTriggerSource),
                   startType, routing.startTriggerSourceTerminal));
    // Bounded by both the session's script triggers and the routing fields, so neither list is
    // overrun. With 2 triggers only fields 0 and 1 are wired; with 6, the last two would get no
    // routing builder.
    for (std::size_t k = 0; k < attributes_.scriptTriggers.size() && k < kScriptTriggerSourceFields.size();
         ++k) {
        AttributeGroup& trigger = *attributes_.scriptTriggers[k];
        addBuilder(builders_,
                   std::make_unique<TriggerSourceTerminalBuilder>(
                       parent, trigger.node<std::string>(attributeId::kDigitalEdgeScriptTriggerSource),
                       trigger.node<TriggerType>(attributeId::kScriptTriggerType),
                       routing.*kScriptTriggerSourceFields[k]));
    }
    // Captures by reference, which is sound because the lambda is called only within this
    // function. It takes a member pointer so that one body can serve every exported terminal of
    // the table.
    const auto exportFrom = [&](AttributeGroup& group, std::uint32_t terminal, RoutingField field) {
        addBuilder(builders_, std::make_unique<EventOutputTerminalBuilder>(
                                  parent, group.node<std::string>(terminal), routing.*field,
                                  routing.instanceID, &masterEngine));
    };
    exportFrom(startTrigger, attributeId::kExportedStartTriggerOutputTerminal,
               &ChannelRoutingTerminalsNodes::startTriggerOutputTerminals);
    // Marker 0 is exported whatever the output mode, so it uses the plain terminal builder. Its
    // group must exist: an empty marker list raises a software fault here.
    exportFrom(element(attributes_.markerEvents, 0), attributeId::kMarkerEventOutputTerminal,
               kMarkerOutputFields[0]);
    // Markers from 1 upward get a builder that also takes the output mode, since they are tied to
    // script mode. The upper limits are the same kind of double bound as for the script triggers.
    for (std::size_t m = 1; m < attributes_.markerEvents.size() && m < kMarkerOutputFields.size(); ++m) {
        addBuilder(
            builders_,
            std::make_unique<ScriptOnlyMarkerOutputTerminalBuilder>(
                parent, channel.features.outputMode,
                attributes_.markerEvents[m]->node<std::string>(attributeId::kMarkerEventOutputTerminal),
                routing.*kMarkerOutputFields[m], routing.instanceID, &masterEngine));
    }
    AttributeGroup& events = attributes_.events;
    exportFrom(events, attributeId::kReadyForStartEventOutputTerminal,
               &ChannelRoutingTerminalsNodes::readyForStartEventOutputTerminals);
    exportFrom(events, attributeId::kStartedEventOutputTerminal,
               &ChannelRoutingTerminalsNodes::startedEventOutputTerminals);
    exportFrom(events, attributeId::kDoneEventOutputTerminal,
               &ChannelRoutingTerminalsNodes::doneEventOutputTerminals);
    for (std::size_t k = 0; k < attributes_.scriptTriggers.size() && k < kScriptTriggerOutputFields.size();
         ++k)
        exportFrom(*attributes_.scriptTriggers[k], attributeId::kExportedScriptTriggerOutputTerminal,
                   kScriptTriggerOutputFields[k]);
}

// Finds the master channel's parts and hands them to a single lockstep expert. The master engine's
// instance ID serves as a channel number throughout, so a channel with that number must exist in
// the feature nodes, routing tables, generation groups and channel attributes; a miss in any of
// them is a software fault.
void VelmarQXFgenExpert::createLockstepExpert(GenerationEngineInterface& masterEngine,
                                              std::uint32_t iviSession, std::int32_t productCode) {
    const std::uint32_t master = masterEngine.getMasterInstanceId();
    ChannelFeatureNodes& features = findChannelFeatureNodes(static_cast<std::int32_t>(master));
    ChannelRoutingTerminalsNodes& routing = tableOf(settingsNodes_.routing, master);
    const std::string channelName = ChannelAttributes::channelNameOf(static_cast<std::int32_t>(master));
    AttributeGroup* generation = nullptr;
    // Generation groups are matched by channel name, so the master number is converted to a name
    // first. The null test in the condition keeps the first match even though the loop runs to the
    // end.
    for (const auto& group : attributes_.generation) {
        if (!generation && group->channelName() == channelName)
            generation = group.get();
    }
    if (!generation)
        throwSoftwareFault("Invalid instance ID");
    ChannelAttributes* channel = nullptr;
    for (const auto& group : attributes_.channels) {
        if (!channel && group->channel == static_cast<std::int32_t>(master))
            channel = group.get();
    }
    if (!channel)
        throwSoftwareFault("Invalid channel ID");
    // The collaborators are passed by position, so a change to the order of that struct's members
    // must be repeated here. defaultAttributesRoot_ and the sync master trigger node are shared
    // with the channel builders.
    lockstepExpert_ = std::make_unique<VelmarLockstepExpert>(LockstepExpertCollaborators{
        roots_.commonData.getDependency(), defaultAttributesRoot_, board_, masterEngine, constants_,
        lockstepSyncMasterTriggerConfig_, *generation, channel->output, features, routing,
        attributes_.lockstep, settings_, settingsNodes_, iviSession, productCode, lockstepDelay_});
}

// Ties three presentations of the reference clock source together: the native string, an integer
// attribute and the lockstep string. It then adds the builders for the clock settings and the two
// DAC settings, which are given settings nodes as targets.
void VelmarQXFgenExpert::createClockBuilders(midt::Dependency& parent) {
    using RefClockSourceIvi = IviAdapterInterface<std::int32_t, std::string>;
    using RefClockSourceLockstep = IviAdapterInterface<std::string, std::string>;
    AttributeGroup& clock = attributes_.referenceClock;
    AttributeGroup& lockstep = attributes_.lockstep.common;
    auto& source = clock.node<std::string>(attributeId::kReferenceClockSource);
    auto& iviSource =
        adapterOf<RefClockSourceIvi, AttributeAdapterView<std::int32_t, std::string>, std::int32_t>(
            clock, attributeId::kRefClockSource);
    auto& lockstepSource =
        adapterOf<RefClockSourceLockstep, AttributeAdapterView<std::string, std::string>, std::string>(
            lockstep, attributeId::kLockstepReferenceClockSource);
    // Connects the native source to both adapters. The RefClockBuilder that follows takes the
    // attributes beneath those adapters instead, through attribute(), because it works with the
    // stored values and not with the converted view.
    addBuilder(builders_, std::make_unique<RefClockSourceAttributeSetupBuilder>(parent, source, iviSource,
                                                                                lockstepSource));
    addBuilder(builders_, std::make_unique<RefClockBuilder>(
                              parent, constants_.refClockSourceAndRateMap, source, iviSource.attribute(),
                              lockstepSource.attribute(), clock.node<double>(attributeId::kRefClockFrequency),
                              lockstep.node<double>(attributeId::kLockstepReferenceClockRate),
                              lockstep.node<double>(attributeId::kLockstepReferenceClockRateApplied),
                              lockstep.node<bool>(attributeId::kLockstepPxiReferenceClock),
                              lockstep.node<bool>(attributeId::kLockstepOnboardReferenceClock),
                              settingsNodes_.refClockSource));
    addBuilder(builders_, std::make_unique<PhaseFrequencyDacBuilder>(parent, board_.getCalibrationStore(),
                                                                     settingsNodes_.phaseFrequencyDac));
    addBuilder(builders_, std::make_unique<MainDacBuilder>(parent, board_, settingsNodes_.voltageRefAdjust));
}

// Joins the native trigger attributes to their other presentations and limits them to the board's
// allowed choices. This happens on every board, including one without trigger routing, where
// createRoutingDefaultEnforcers adds its restrictions on top.
void VelmarQXFgenExpert::createTriggerResolvers(midt::Dependency& parent) {
    using LockstepType = IviAdapterInterface<std::int32_t, TriggerType>;
    using LockstepSource = IviAdapterInterface<std::string, std::string>;
    using LockstepTypeView = AttributeAdapterView<std::int32_t, TriggerType>;
    using LockstepSourceView = AttributeAdapterView<std::string, std::string>;
    AttributeGroup& startTrigger = attributes_.startTrigger;
    AttributeGroup& lockstep = attributes_.lockstep.startTrigger;
    auto& startType = startTrigger.node<TriggerType>(attributeId::kStartTriggerType);
    auto& startSource = startTrigger.node<std::string>(attributeId::kDigitalEdgeStartTriggerSource);
    // The start trigger has four alternative presentations: an integer and a string one in its own
    // group, and a type and source pair in the lockstep group. The first two use an adapter
    // interface of their own, since each stands for the trigger as a whole and not for the type or
    // source alone.
    const StartTriggerAdapters adapters{
        adapterOf<StartTriggerAdapterInterface<std::int32_t>, StartTriggerAdapterView<std::int32_t>,
                  std::int32_t>(startTrigger, attributeId::kTriggerSource),
        adapterOf<StartTriggerAdapterInterface<std::string>, StartTriggerAdapterView<std::string>,
                  std::string>(startTrigger, attributeId::kIviStartTriggerSource),
        {adapterOf<LockstepType, LockstepTypeView, std::int32_t>(lockstep,
                                                                 attributeId::kLockstepStartTriggerType),
         adapterOf<LockstepSource, LockstepSourceView, std::string>(
             lockstep, attributeId::kLockstepStartTriggerSource)}};
    // The setup builder and the resolver get the same nodes and adapters, so a presentation added
    // to StartTriggerAdapters concerns both of them.
    addBuilder(builders_,
               std::make_unique<FgenStartTriggerSetupBuilder>(parent, startType, startSource, adapters));
    addBuilder(builders_,
               std::make_unique<FgenStartTriggerResolver>(parent, startType, startSource, adapters));
    auto& triggerMode = startTrigger.node<TriggerMode>(attributeId::kTriggerMode);
    addBuilder(builders_, std::make_unique<VectorChoiceBuilder<TriggerMode>>(
                              parent, triggerMode, constants_.allowedTriggerModes, triggerMode));
    addBuilder(builders_, std::make_unique<VectorChoiceBuilder<TriggerType>>(
                              parent, startType, constants_.allowedTriggerTypes, startType));
    // Unlike the routing loops in createTriggerBuilders, this one has no limit of four, so every
    // script trigger gets its resolver and type check. The lockstep list must be at least as long
    // as scriptTriggers, or element raises a software fault.
    for (std::size_t k = 0; k < attributes_.scriptTriggers.size(); ++k) {
        AttributeGroup& trigger = *attributes_.scriptTriggers[k];
        AttributeGroup& lockstepTrigger = element(attributes_.lockstep.scriptTriggers, k);
        auto& type = trigger.node<TriggerType>(attributeId::kScriptTriggerType);
        auto& source = trigger.node<std::string>(attributeId::kDigitalEdgeScriptTriggerSource);
        const LockstepTriggerAdapters views{adapterOf<LockstepType, LockstepTypeView, std::int32_t>(
                                                lockstepTrigger, attributeId::kLockstepScriptTriggerType),
                                            adapterOf<LockstepSource, LockstepSourceView, std::string>(
                                                lockstepTrigger, attributeId::kLockstepScriptTriggerSource)};
        addBuilder(builders_, makeIviFgenAttributeSetupBuilder(parent, type, views.type));
        addBuilder(builders_, makeIviFgenAttributeSetupBuilder(parent, source, views.source));
        addBuilder(builders_, std::make_unique<FgenScriptTriggerResolver>(parent, type, source, views));
        // Script triggers are checked against their own list of allowed types, separate from the
        // one for the start trigger, so a change to one list leaves the other alone.
        addBuilder(builders_, std::make_unique<VectorChoiceBuilder<TriggerType>>(
                                  parent, type, constants_.allowedScriptTriggerTypes, type));
    }
}

// Plain one-to-one copies that need no limits or conversion table. The first two run toward the
// settings nodes, while the last runs the other way and publishes a board constant as an
// attribute.
void VelmarQXFgenExpert::createCommittedCopies(midt::Dependency& parent) {
    using CalibrationEnable = velmarRegMaps::nVelmarRegMap::tCalibrationEnableType;
    addBuilder(builders_,
               makeUnaryFunctionBuilder<CalibrationEnable>(parent, constants_.calibrationAdcEnableSwitch,
                                                           settingsNodes_.calibrationAdcEnableType));
    // Only the first power enable group feeds the setting. The list must not be empty, or element
    // raises a software fault.
    addBuilder(builders_,
               makeUnaryFunctionBuilder<bool>(
                   parent, element(attributes_.powerEnables, 0).node<bool>(attributeId::kAuxPowerEnabled),
                   settingsNodes_.auxPowerEnabled));
    addBuilder(builders_, makeUnaryFunctionBuilder<std::string>(
                              parent, constants_.serialNumber,
                              attributes_.device.node<std::string>(attributeId::kSerialNumber)));
}

// A board without trigger routing accepts only the default trigger, marker and event routing.
void VelmarQXFgenExpert::createRoutingDefaultEnforcers(midt::Dependency& parent) {
    namespace tables = defaultEnforcedAttributes;
    // Each group is searched alone, so that a table's rows are pinned once for each trigger,
    // marker or power enable. Searching all the groups together would pin only the first one,
    // because nodeIn stops at the first group that has the id. These enforcers go to builders_
    // under the common root, unlike those of createDeviceDefaultEnforcers.
    const auto pinEach = [&](const VelmarAttributeSet::GroupList& groups,
                             std::span<const EnforcedAttribute> table) {
        for (const auto& group : groups)
            addDefaultEnforcers(builders_, parent, table, kErrorDefaultOnly, attributesIn({group.get()}));
    };
    pinEach(attributes_.scriptTriggers, tables::kScriptTriggerWithoutTriggerRouting);
    pinEach(attributes_.markerEvents, tables::kMarkerEventWithoutTriggerRouting);
    pinEach(attributes_.powerEnables, tables::kPowerEnableWithoutTriggerRouting);
    addDefaultEnforcers(builders_, parent, tables::kSessionWithoutTriggerRouting, kErrorDefaultOnly,
                        attributesIn({&attributes_.events, &attributes_.startTrigger}));
}

// Adds the enforcers that do not belong to a single channel and apply to every board.
// createChannelDefaultEnforcers has already covered the per-channel rows in the same list and
// under the same root.
void VelmarQXFgenExpert::createDeviceDefaultEnforcers() {
    namespace tables = defaultEnforcedAttributes;
    addDefaultEnforcers(defaultEnforcers_, defaultAttributesRoot_, tables::kSession, kErrorInvalidValue,
                        attributesIn({&attributes_.device, &attributes_.events, &attributes_.startTrigger,
                                      &attributes_.referenceClock}));
    for (const auto& scriptTrigger : attributes_.scriptTriggers)
        addDefaultEnforcers(defaultEnforcers_, defaultAttributesRoot_, tables::kScriptTrigger,
                            kErrorInvalidValue, attributesIn({scriptTrigger.get()}));
    // Continues where the channels' own marker events end. With 1 channel and 4 marker events,
    // index 0 was handled with its channel and indices 1 to 3 are handled here, so no event is
    // enforced twice.
    for (std::size_t index = attributes_.channels.size(); index < attributes_.markerEvents.size(); ++index)
        addDefaultEnforcers(defaultEnforcers_, defaultAttributesRoot_, tables::kMarkerEventOfChannel,
                            kErrorInvalidValue, attributesIn({attributes_.markerEvents[index].get()}));
    for (AttributeGroup* group : integerGroups())
        createEnumerationEnforcers(*group);
}

// The groups that hold the enumerated and terminal rows of the catalogue.
std::vector<AttributeGroup*> VelmarQXFgenExpert::integerGroups() {
    // Returns non-owning pointers into attributes_, valid while those groups exist. The lockstep
    // groups are not in the list, so their rows get no enumeration or terminal enforcer from here.
    // A new attribute group has to be added to this list to be checked.
    std::vector<AttributeGroup*> groups{&attributes_.device, &attributes_.referenceClock, &attributes_.events,
                                        &attributes_.startTrigger};
    for (const auto& channel : attributes_.channels) {
        for (AttributeGroup* group : {&channel->output, &channel->arbWaveform, &channel->arbSequence,
                                      &channel->standardFunction, &channel->frequencyList, &channel->script})
            groups.push_back(group);
    }
    for (const VelmarAttributeSet::GroupList* list : {&attributes_.generation, &attributes_.scriptTriggers,
                                                      &attributes_.markerEvents, &attributes_.powerEnables}) {
        for (const auto& group : *list)
            groups.push_back(group.get());
    }
    return groups;
}

// An integer row that the user sets and that no default pins is kept inside its enumeration here, and a
// terminal row to the names it takes (its default alone when bound to it); the rows of an enumeration
// type are kept to what the board does by their choice builders.
void VelmarQXFgenExpert::createEnumerationEnforcers(AttributeGroup& group) {
    for (const AttributeRow& row : group.rows()) {
        // Of the row kinds, only these two count as set by the user. An integer row of any other
        // kind is skipped, even if an enumeration is known for it.
        const bool userSet = row.kind == AttributeKind::kStandard || row.kind == AttributeKind::kOnTheFly;
        // An empty enumeration means that no list of values is known for the row, so it is left
        // unrestricted instead of being made to refuse everything.
        if (row.type == ValueType::kInt32 && userSet && !enumerationOf(row.id).empty())
            addBuilder(defaultEnforcers_, std::make_unique<EnumerationEnforcerBuilder<int>>(
                                              defaultAttributesRoot_, group.node<int>(row.id)));
        // String rows go one kind further than integers: a kDefault row with known terminal names
        // gets an enforcer here, while a kDefault integer row does not.
        const bool terminalRow = userSet || row.kind == AttributeKind::kDefault;
        if (row.type == ValueType::kString && terminalRow && !terminalNamesOf(row.id).empty())
            addBuilder(defaultEnforcers_, std::make_unique<EnumerationEnforcerBuilder<std::string>>(
                                              defaultAttributesRoot_, group.node<std::string>(row.id)));
    }
}

bool VelmarQXFgenExpert::routesTriggers() {
    // Any nonzero flag counts as support. createBuilders and createChannelBuilders both ask here,
    // which keeps their choices consistent.
    return board_.getDeviceInfoRecord().triggerRoutingFlag != 0;
}

// The frequency list engine takes precedence: a board with both capabilities gets it as master,
// and the waveform engine is chosen only when capability 2 is absent. The pointer is to an engine
// reached through board_ and is not owned by the caller.
GenerationEngineInterface* VelmarQXFgenExpert::getMasterEngine() {
    if (board_.hasCapability2())
        return &board_.frequencyListEngine();
    if (board_.hasCapability1())
        return &board_.wfmEngine();
    return nullptr;
}

// Searches by channel number rather than by position, and faults when there is no match.
// createLockstepExpert uses it to reach the master's nodes.
ChannelFeatureNodes& VelmarQXFgenExpert::findChannelFeatureNodes(std::int32_t channel) const {
    for (const auto& nodes : channelNodes_) {
        if (nodes->channelId == channel)
            return *nodes;
    }
    throwSoftwareFault("Wrong channel ID");
}

void VelmarQXFgenExpert::setMasterInstance(ChannelEngineSettings& record, std::uint8_t instance) {
    // The instance is stored in the engine settings' unboundByte field, written directly here and
    // not through a builder, so it is set once during construction.
    record.qxFgenEngineSettings.unboundByte = instance;
}

void VelmarQXFgenExpert::createPfiEnableBuilder(midt::Dependency& parent, const std::string& deviceName) {
    // The session must exist before the builder, which takes a reference to it. It is kept in a
    // member so that it outlives this call; replacing routingSession_ later would destroy the
    // object the builder was given.
    routingSession_ = std::make_unique<rocout::RoCoSession>();
    addBuilder(builders_,
               std::make_unique<PfiEnableBuilder>(parent, deviceName, *routingSession_,
                                                  settingsNodes_.routing, settingsNodes_.pfiPowerEnabled));
}

void VelmarQXFgenExpert::addBuilder(BuilderList& list, std::unique_ptr<midt::BuilderInterface> builder) {
    // Ownership passes to the list, so a caller that still needs the builder has to take its raw
    // pointer first, as createOutputModeEnforcers does.
    list.add(std::move(builder));
}

}  // namespace qxVelmarQXFgenPlugin
