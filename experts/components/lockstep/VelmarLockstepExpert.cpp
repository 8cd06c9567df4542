#include "experts/components/lockstep/VelmarLockstepExpert.h"
#include "experts/ExpertErrors.h"
#include "experts/components/lockstep/LockstepAttributeIds.h"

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
#include "foundation/constants/AttributeIds.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "hardware/components/sync/SyncInterface.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using attributeId::kArbSampleRate;
using attributeId::kDigitalFilterEnabled;
using attributeId::kOutputMode;

template <typename T>
T coercedValue(midt::DependencyAttribute<T>& attribute) {
    return attribute.recruitCoercedReader().getCoerced();
}

}  // namespace

VelmarLockstepExpert::VelmarLockstepExpert(const LockstepExpertCollaborators& collaborators)
    : with_(collaborators), lockstepChannel_(collaborators.lockstepEngine.getMasterInstanceId()) {
    mirrorDeviceConstants();
    pinTriggerAndDefaultAttributes();
    if (with_.board.supportsLockstep()) {
        connectorDelayCalculator_ =
            std::make_shared<IOConnectorDelayCalculator>(&with_.board, with_.productCode);
        createLockstepBuilders();
    } else {
        builders_.add(std::make_unique<DefaultCoercerBuilder<std::uint8_t>>(
            with_.builderParent, with_.syncMasterTriggerConfig, 0));
    }
}

VelmarLockstepExpert::~VelmarLockstepExpert() = default;

template <typename T>
void VelmarLockstepExpert::mirror(midt::ConstNode<T>& constant, std::uint32_t attributeId) {
    builders_.add(makeUnaryFunctionBuilder<T>(with_.builderParent, constant,
                                              with_.lockstepAttributes.common.node<T>(attributeId)));
}

void VelmarLockstepExpert::mirrorDeviceConstants() {
    VelmarDeviceConstants& c = with_.constants;
    mirror(c.defaultCommonClockExists, 8792);
    mirror(c.clock10TerminalName, 8793);
    mirror(c.isReferenceClockExported, 12111);
    mirror(c.isSampleClockTimebaseOnboard, 12239);
    mirror(c.sampleClockTimebaseSource, 4872);
    mirror(c.sampleClockTimebaseRate, 4867);
    mirror(c.isSampleClockOnboard, 12238);
    mirror(c.sampleClockSource, 6226);
    mirror(c.lockstepTimebaseRate, lockstepId::kTimebaseRate);
    mirror(c.relativeDelayEnabledForExternalTimebases, 10883);
    mirror(c.decimationSupported, 6468);
    mirror(c.divisorResetScheme, 10768);
    mirror(c.multipleTimebaseAdjustmentRequired, 12377);
    mirror(c.fineTimebaseAdjustmentRange, lockstepId::kFineAdjustmentPeriod);
    mirror(c.minimumTimebaseAdjustment, 8982);
    mirror(c.adcToFpgaRatio, lockstepId::kAdcToFpgaRatio);
    mirror(c.lockstepDivisorIncrement, 6469);
    mirror(c.lockstepDivisorMinimum, 6470);
    mirror(c.lockstepDivisorMaximum, 6471);
}

void VelmarLockstepExpert::pinTriggerAndDefaultAttributes() {
    LockstepAttributes& lockstep = with_.lockstepAttributes;
    builders_.add(std::make_unique<DefaultCoercerBuilder<int>>(
        with_.builderParent, lockstep.startTrigger.node<int>(lockstepId::kStartTriggerCoerced), 0));
    for (auto& scriptTrigger : lockstep.scriptTriggers) {
        builders_.add(std::make_unique<DefaultCoercerBuilder<int>>(
            with_.builderParent, scriptTrigger->node<int>(lockstepId::kScriptTriggerCoerced), 0));
    }
    pinToDefault<unsigned int>(8581);
    pinToDefault<int>(12237);
    pinToDefault<unsigned int>(8848);
    pinToDefault<unsigned int>(8849);
}

template <typename T>
void VelmarLockstepExpert::pinToDefault(std::uint32_t attributeId) {
    enforcers_.add(makeDefaultEnforcerBuilder<T>(
        with_.enforcerParent, with_.lockstepAttributes.defaults.node<T>(attributeId), kErrorInvalidValue));
}

void VelmarLockstepExpert::createLockstepBuilders() {
    LockstepAttributes& lockstep = with_.lockstepAttributes;
    AttributeGroup& common = lockstep.common;
    midt::Dependency& parent = with_.builderParent;
    HardwareSettingsNodes& settings = with_.settingsNodes;
    ChannelRoutingTerminalsNodes& routing = with_.routingNodes;

    builders_.add(std::make_unique<LockstepBuilder>(parent, common.node<unsigned int>(lockstepId::kDivisor),
                                                    common.node<double>(lockstepId::kDutyRatio),
                                                    settings.pDutyCycle, settings.nDutyCycle));
    builders_.add(std::make_unique<LockstepSampleClockRateBuilder>(
        parent, with_.channelAttributes.node<OutputMode>(kOutputMode), with_.constants.onboardSampleClockRate,
        with_.channelAttributes.node<double>(kArbSampleRate),
        common.node<double>(lockstepId::kReferenceClockRate), common.node<double>(lockstepId::kTimebaseRate),
        common.node<double>(lockstepId::kSampleClockRate),
        common.node<std::uint64_t>(lockstepId::kRateNumerator),
        common.node<std::uint64_t>(lockstepId::kRateDenominator),
        common.node<std::uint64_t>(lockstepId::kWholeTimebaseRate),
        common.node<std::uint64_t>(lockstepId::kWholeSampleClockRate)));

    auto scriptTriggerMaster = [&](std::size_t k) {
        return &scriptTrigger(k).node<unsigned int>(lockstepId::kScriptTriggerMaster);
    };
    builders_.add(std::make_unique<LockstepTriggersBuilder>(
        parent, with_.sessionHandle,
        std::array<LockstepTriggersBuilder::MasterAttribute*, LockstepTriggersBuilder::kTriggerCount>{
            &lockstep.startTrigger.node<unsigned int>(lockstepId::kStartTriggerMaster),
            scriptTriggerMaster(0), scriptTriggerMaster(1), scriptTriggerMaster(2), scriptTriggerMaster(3)},
        std::array<LockstepTriggersBuilder::SyncSettingsNode*, LockstepTriggersBuilder::kTriggerCount>{
            &settings.lockstepStartTriggerSyncSettings, &settings.lockstepScriptTrigger0SyncSettings,
            &settings.lockstepScriptTrigger1SyncSettings, &settings.lockstepScriptTrigger2SyncSettings,
            &settings.lockstepScriptTrigger3SyncSettings},
        with_.syncMasterTriggerConfig));

    builders_.add(std::make_unique<LockstepSyncPulseSourceBuilder>(
        parent, common.node<std::string>(lockstepId::kSyncPulseSource),
        common.node<bool>(lockstepId::kSyncPulseSourceSelector),
        common.node<std::string>(lockstepId::kAlternativeSyncPulseSource), routing.syncPulseSourceTerminal));
    builders_.add(std::make_unique<SyncPulseClockSourceBuilder>(
        parent, common.node<bool>(lockstepId::kNoSyncPulseClock),
        common.node<std::string>(lockstepId::kSyncPulseClockSource)));
    builders_.add(makeUnaryFunctionBuilder<std::string>(
        parent, common.node<std::string>(lockstepId::kSyncPulseOutputTerminal),
        routing.syncPulseOutputTerminal));
    builders_.add(makeUnaryFunctionBuilder<std::string>(
        parent, common.node<std::string>(lockstepId::kLockstepOutputTerminal),
        routing.lockstepOutputTerminal));

    VelmarDeviceConstants& c = with_.constants;
    qualifyTerminalName(c.startTriggerTerminalName,
                        lockstep.startTrigger.node<std::string>(lockstepId::kStartTriggerTerminal), true);
    midt::ConstNode<std::string>* scriptTerminals[] = {
        &c.scriptTrigger0TerminalName, &c.scriptTrigger1TerminalName, &c.scriptTrigger2TerminalName,
        &c.scriptTrigger3TerminalName};
    for (std::size_t k = 0; k < std::size(scriptTerminals); ++k) {
        qualifyTerminalName(*scriptTerminals[k],
                            scriptTrigger(k).node<std::string>(lockstepId::kScriptTriggerTerminal), true);
    }
    qualifyTerminalName(c.syncPulseExportedTerminalName,
                        common.node<std::string>(lockstepId::kSyncPulseExportedTerminal), false);
}

// "/<device>/<channel>/<name>" on the Lockstep channel, else "/<device>/<name>"; empty on a board
// without a device name.
void VelmarLockstepExpert::qualifyTerminalName(midt::ConstNode<std::string>& terminal,
                                               midt::DependencyAttribute<std::string>& attribute,
                                               bool onLockstepChannel) {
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

AttributeGroup& VelmarLockstepExpert::scriptTrigger(std::size_t index) const {
    return *with_.lockstepAttributes.scriptTriggers.at(index);
}

void VelmarLockstepExpert::configureSyncEngine() {
    with_.board.getSyncEngine().configureLockstepDivisor(with_.committedSettings.pDutyCycle,
                                                         with_.committedSettings.nDutyCycle);
}

double VelmarLockstepExpert::computeIOConnectorDelay() {
    if (!connectorDelayCalculator_)
        return 0.0;
    AttributeGroup& common = with_.lockstepAttributes.common;
    const OutputMode outputMode = coercedValue(with_.channelAttributes.node<OutputMode>(kOutputMode));
    const WfmType waveformType = with_.featureNodes.stdFunc.stdFuncWfmType.getCoerced();
    const bool digitalFilterEnabled = coercedValue(with_.analogAttributes.node<bool>(kDigitalFilterEnabled));
    const double period = coercedValue(common.node<double>(lockstepId::kFineAdjustmentPeriod));
    const unsigned int ratio = coercedValue(common.node<unsigned int>(lockstepId::kAdcToFpgaRatio));
    return connectorDelayCalculator_->getTotalDelay(
        static_cast<std::int32_t>(outputMode), static_cast<std::int32_t>(waveformType), digitalFilterEnabled,
        period, static_cast<double>(ratio) * period, with_.committedDelay.seconds);
}

}  // namespace qxVelmarQXFgenPlugin
