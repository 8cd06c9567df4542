/*
 * Wires the Lockstep part of a session's attribute tree and answers the two questions the device
 * expert asks of it later. Construction mirrors device constants and pins defaults on every board,
 * then adds either the Lockstep builders and the delay calculator or a single fallback coercer.
 * From then on the builders connect attributes to settings and routing nodes, while the two public
 * operations read values at the moment of the call: the committed duty-cycle pair goes to the sync
 * engine, and coerced attributes go to the calculator. The collaborators are held by reference, so
 * both operations see their current contents.
 */
#include "experts/components/lockstep/VelmarLockstepExpert.h"
#include "experts/ExpertErrors.h"
#include "foundation/constants/AttributeIds.h"

#include <array>
#include <functional>
#include <iterator>
#include <utility>

#include "builders/DefaultCoercerBuilder.h"
#include "builders/components/common/LockstepBuilder.h"
#include "builders/components/common/LockstepSampleClockRateBuilder.h"
#include "builders/components/common/LockstepSyncPulseSourceBuilder.h"
#include "builders/components/common/LockstepTriggersBuilder.h"
#include "builders/components/common/SyncPulseClockSourceBuilder.h"
#include "builders/utilities/BuilderFactories.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "hardware/components/sync/SyncInterface.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using attributeId::kArbSampleRate;
using attributeId::kDigitalFilterEnabled;
using attributeId::kOutputMode;

// Recruits a reader for this one call and returns the value by copy, so the caller keeps no tie to
// the attribute.
template <typename T>
T coercedValue(midt::DependencyAttribute<T>& attribute) {
    return attribute.recruitCoercedReader().getCoerced();
}

}  // namespace

// The channel number is fixed here, before any builder exists, because the terminal-name functions
// made in createLockstepBuilders copy it.
VelmarLockstepExpert::VelmarLockstepExpert(const LockstepExpertCollaborators& collaborators)
    : with_(collaborators), lockstepChannel_(collaborators.lockstepEngine.getMasterInstanceId()) {
    mirrorDeviceConstants();
    pinTriggerAndDefaultAttributes();
    // The answer is taken once, at construction. It also decides later behaviour, since a null
    // connectorDelayCalculator_ is how computeIOConnectorDelay recognises a board without
    // Lockstep.
    if (with_.board.supportsLockstep()) {
        connectorDelayCalculator_ =
            std::make_shared<IOConnectorDelayCalculator>(&with_.board, with_.productCode);
        createLockstepBuilders();
    } else {
        // On a board with Lockstep this node is handed to LockstepTriggersBuilder. That builder is
        // not created here, so a coercer supplies 0 in its place; the two branches must stay
        // exclusive or the node would be wired twice.
        builders_.add(std::make_unique<DefaultCoercerBuilder<std::uint8_t>>(
            with_.builderParent, with_.syncMasterTriggerConfig, 0));
    }
}

VelmarLockstepExpert::~VelmarLockstepExpert() = default;

// T is deduced from the constant, and the attribute is looked up with that same type. Changing a
// constant's type therefore also changes the type under which its attribute node is requested.
template <typename T>
void VelmarLockstepExpert::mirror(midt::ConstNode<T>& constant, std::uint32_t attributeId) {
    builders_.add(makeUnaryFunctionBuilder<T>(with_.builderParent, constant,
                                              with_.lockstepAttributes.common.node<T>(attributeId)));
}

// Runs before the support check, so these attributes are wired on boards without Lockstep too.
void VelmarLockstepExpert::mirrorDeviceConstants() {
    VelmarDeviceConstants& c = with_.constants;
    mirror(c.defaultCommonClockExists, attributeId::kLockstepDefaultCommonClockExists);
    mirror(c.clock10TerminalName, attributeId::kLockstepClock10TerminalName);
    mirror(c.isReferenceClockExported, attributeId::kLockstepIsReferenceClockExported);
    mirror(c.isSampleClockTimebaseOnboard, attributeId::kLockstepIsSampleClockTimebaseOnboard);
    mirror(c.sampleClockTimebaseSource, attributeId::kLockstepSampleClockTimebaseSource);
    mirror(c.sampleClockTimebaseRate, attributeId::kLockstepSampleClockTimebaseRate);
    mirror(c.isSampleClockOnboard, attributeId::kLockstepIsSampleClockOnboard);
    mirror(c.sampleClockSource, attributeId::kLockstepSampleClockSource);
    // createLockstepBuilders hands this same attribute to LockstepSampleClockRateBuilder, so the
    // mirror is more than a report to the outside.
    mirror(c.lockstepTimebaseRate, attributeId::kLockstepTimebaseRate);
    mirror(c.relativeDelayEnabledForExternalTimebases,
           attributeId::kLockstepRelativeDelayEnabledForExternalTimebases);
    mirror(c.decimationSupported, attributeId::kLockstepDecimationSupported);
    mirror(c.divisorResetScheme, attributeId::kLockstepDivisorResetScheme);
    mirror(c.multipleTimebaseAdjustmentRequired, attributeId::kLockstepMultipleTimebaseAdjustmentRequired);
    // The constant is called a range but the attribute a period; computeIOConnectorDelay reads
    // this attribute as the period in seconds that it passes to the calculator.
    mirror(c.fineTimebaseAdjustmentRange, attributeId::kLockstepFineAdjustmentPeriod);
    mirror(c.minimumTimebaseAdjustment, attributeId::kLockstepMinimumTimebaseAdjustment);
    // computeIOConnectorDelay reads this attribute as unsigned int, so the type of the constant
    // and the type in that read belong together.
    mirror(c.adcToFpgaRatio, attributeId::kLockstepAdcToFpgaRatio);
    mirror(c.lockstepDivisorIncrement, attributeId::kLockstepDivisorIncrement);
    mirror(c.lockstepDivisorMinimum, attributeId::kLockstepDivisorMinimum);
    mirror(c.lockstepDivisorMaximum, attributeId::kLockstepDivisorMaximum);
}

// Uses two mechanisms: the coerced trigger attributes get a builder that supplies 0, while the
// four pinned attributes get enforcers, which hang under the other root node and are kept in their
// own list.
void VelmarLockstepExpert::pinTriggerAndDefaultAttributes() {
    LockstepAttributes& lockstep = with_.lockstepAttributes;
    builders_.add(std::make_unique<DefaultCoercerBuilder<int>>(
        with_.builderParent, lockstep.startTrigger.node<int>(attributeId::kLockstepStartTriggerCoerced), 0));
    // Covers however many script trigger groups exist, unlike createLockstepBuilders, which needs
    // groups 0 to 3.
    for (auto& scriptTrigger : lockstep.scriptTriggers) {
        builders_.add(std::make_unique<DefaultCoercerBuilder<int>>(
            with_.builderParent, scriptTrigger->node<int>(attributeId::kLockstepScriptTriggerCoerced), 0));
    }
    pinToDefault<unsigned int>(attributeId::kLockstepPinned8581);
    pinToDefault<int>(attributeId::kLockstepPinned12237);
    pinToDefault<unsigned int>(attributeId::kLockstepPinned8848);
    pinToDefault<unsigned int>(attributeId::kLockstepPinned8849);
}

template <typename T>
void VelmarLockstepExpert::pinToDefault(std::uint32_t attributeId) {
    // kErrorInvalidValue is the error handed to the enforcer for a value other than the default.
    enforcers_.add(makeDefaultEnforcerBuilder<T>(
        with_.enforcerParent, with_.lockstepAttributes.defaults.node<T>(attributeId), kErrorInvalidValue));
}

// Called only from the constructor, and only on a board that supports Lockstep. Needs at least
// four script trigger groups; with fewer, scriptTrigger throws and construction fails.
void VelmarLockstepExpert::createLockstepBuilders() {
    LockstepAttributes& lockstep = with_.lockstepAttributes;
    AttributeGroup& common = lockstep.common;
    midt::Dependency& parent = with_.builderParent;
    HardwareSettingsNodes& settings = with_.settingsNodes;
    ChannelRoutingTerminalsNodes& routing = with_.routingNodes;

    // The duty-cycle nodes wired here are the settings whose committed counterparts
    // configureSyncEngine later sends to the board.
    builders_.add(std::make_unique<LockstepBuilder>(
        parent, common.node<unsigned int>(attributeId::kLockstepDivisor),
        common.node<double>(attributeId::kLockstepDutyRatio), settings.pDutyCycle, settings.nDutyCycle));
    builders_.add(std::make_unique<LockstepSampleClockRateBuilder>(
        parent, with_.channelAttributes.node<OutputMode>(kOutputMode), with_.constants.onboardSampleClockRate,
        with_.channelAttributes.node<double>(kArbSampleRate),
        common.node<double>(attributeId::kLockstepReferenceClockRate),
        common.node<double>(attributeId::kLockstepTimebaseRate),
        common.node<double>(attributeId::kLockstepSampleClockRate),
        common.node<std::uint64_t>(attributeId::kLockstepRateNumerator),
        common.node<std::uint64_t>(attributeId::kLockstepRateDenominator),
        common.node<std::uint64_t>(attributeId::kLockstepWholeTimebaseRate),
        common.node<std::uint64_t>(attributeId::kLockstepWholeSampleClockRate)));

    // Takes the address of the node inside the group, so the pointer is good only while the
    // attribute groups live.
    auto scriptTriggerMaster = [&](std::size_t k) {
        return &scriptTrigger(k).node<unsigned int>(attributeId::kLockstepScriptTriggerMaster);
    };
    // The two arrays are matched by position: slot 0 is the start trigger and slot k + 1 is script
    // trigger k, so script trigger 2 sits in slot 3 of both. Reordering one array alone would pair
    // a master with another trigger's sync settings. Should kTriggerCount grow beyond five, the
    // slots not listed would silently be null pointers.
    builders_.add(std::make_unique<LockstepTriggersBuilder>(
        parent, with_.sessionHandle,
        std::array<LockstepTriggersBuilder::MasterAttribute*, LockstepTriggersBuilder::kTriggerCount>{
            &lockstep.startTrigger.node<unsigned int>(attributeId::kLockstepStartTriggerMaster),
            scriptTriggerMaster(0), scriptTriggerMaster(1), scriptTriggerMaster(2), scriptTriggerMaster(3)},
        std::array<LockstepTriggersBuilder::SyncSettingsNode*, LockstepTriggersBuilder::kTriggerCount>{
            &settings.lockstepStartTriggerSyncSettings, &settings.lockstepScriptTrigger0SyncSettings,
            &settings.lockstepScriptTrigger1SyncSettings, &settings.lockstepScriptTrigger2SyncSettings,
            &settings.lockstepScriptTrigger3SyncSettings},
        with_.syncMasterTriggerConfig));

    builders_.add(std::make_unique<LockstepSyncPulseSourceBuilder>(
        parent, common.node<std::string>(attributeId::kLockstepSyncPulseSource),
        common.node<bool>(attributeId::kLockstepSyncPulseSourceSelector),
        common.node<std::string>(attributeId::kLockstepAlternativeSyncPulseSource),
        routing.syncPulseSourceTerminal));
    builders_.add(std::make_unique<SyncPulseClockSourceBuilder>(
        parent, common.node<bool>(attributeId::kLockstepNoSyncPulseClock),
        common.node<std::string>(attributeId::kLockstepSyncPulseClockSource)));
    // The next two builders connect a terminal attribute straight to its routing node; no
    // conversion function is given.
    builders_.add(makeUnaryFunctionBuilder<std::string>(
        parent, common.node<std::string>(attributeId::kLockstepSyncPulseOutputTerminal),
        routing.syncPulseOutputTerminal));
    builders_.add(makeUnaryFunctionBuilder<std::string>(
        parent, common.node<std::string>(attributeId::kLockstepOutputTerminal),
        routing.lockstepOutputTerminal));

    VelmarDeviceConstants& c = with_.constants;
    qualifyTerminalName(c.startTriggerTerminalName,
                        lockstep.startTrigger.node<std::string>(attributeId::kLockstepStartTriggerTerminal),
                        true);
    // The order must follow the script trigger index, since the loop uses k both for the name and
    // for the group.
    midt::ConstNode<std::string>* scriptTerminals[] = {
        &c.scriptTrigger0TerminalName, &c.scriptTrigger1TerminalName, &c.scriptTrigger2TerminalName,
        &c.scriptTrigger3TerminalName};
    for (std::size_t k = 0; k < std::size(scriptTerminals); ++k) {
        qualifyTerminalName(*scriptTerminals[k],
                            scriptTrigger(k).node<std::string>(attributeId::kLockstepScriptTriggerTerminal),
                            true);
    }
    // The sync pulse terminal is named for the device as a whole, hence no channel part, unlike
    // the trigger terminals above.
    qualifyTerminalName(c.syncPulseExportedTerminalName,
                        common.node<std::string>(attributeId::kLockstepSyncPulseExportedTerminal), false);
}

// "/<device>/<channel>/<name>" on the Lockstep channel, else "/<device>/<name>"; empty on a board
// without a device name.
void VelmarLockstepExpert::qualifyTerminalName(midt::ConstNode<std::string>& terminal,
                                               midt::DependencyAttribute<std::string>& attribute,
                                               bool onLockstepChannel) {
    // The lambdas outlive this function inside the builder. Capturing this local reference by
    // reference is still valid, because it refers to the board object itself, and the channel is
    // copied so that the lambda does not depend on this expert.
    HardwareInterface& board = with_.board;
    std::function<std::string(std::string)> qualify;
    if (onLockstepChannel) {
        qualify = [&board, channel = lockstepChannel_](std::string name) {
            return board.qualifyChannelTerminalName(channel, name);
        };
    } else {
        qualify = [&board](std::string name) { return board.qualifyTerminalName(name); };
    }
    builders_.add(std::make_unique<midt::UnaryFunctionBuilder<std::string, std::string>>(
        with_.builderParent, std::move(qualify), terminal, attribute));
}

// An index past the last group throws std::out_of_range rather than reading beyond the container.
AttributeGroup& VelmarLockstepExpert::scriptTrigger(std::size_t index) const {
    return *with_.lockstepAttributes.scriptTriggers.at(index);
}

// Reads the pair through the reference at call time, so the committed settings must already hold
// the new values when this is called.
void VelmarLockstepExpert::configureSyncEngine() {
    with_.board.getSyncEngine().configureLockstepDivisor(with_.committedSettings.pDutyCycle,
                                                         with_.committedSettings.nDutyCycle);
}

double VelmarLockstepExpert::computeIOConnectorDelay() {
    if (!connectorDelayCalculator_)
        return 0.0;
    AttributeGroup& common = with_.lockstepAttributes.common;
    const OutputMode outputMode = coercedValue(with_.channelAttributes.node<OutputMode>(kOutputMode));
    // This is the waveform type after coercion in the feature node, not the user's waveform
    // attribute.
    const WfmType waveformType = with_.featureNodes.stdFunc.stdFuncWfmType.getCoerced();
    const bool digitalFilterEnabled = coercedValue(with_.analogAttributes.node<bool>(kDigitalFilterEnabled));
    const double period = coercedValue(common.node<double>(attributeId::kLockstepFineAdjustmentPeriod));
    const unsigned int ratio = coercedValue(common.node<unsigned int>(attributeId::kLockstepAdcToFpgaRatio));
    // The enums travel as plain integers, so the values of OutputMode must agree with the mode
    // numbers the calculator documents. Multiplying the period by an integer ratio meets its
    // demand that e be a whole multiple of d: a period of 2.5 ns and a ratio of 4 give d = 2.5 ns
    // and e = 10 ns.
    return connectorDelayCalculator_->getTotalDelay(
        static_cast<std::int32_t>(outputMode), static_cast<std::int32_t>(waveformType), digitalFilterEnabled,
        period, static_cast<double>(ratio) * period, with_.committedDelay.seconds);
}

}  // namespace qxVelmarQXFgenPlugin
