#include "experts/VelmarQXFgenExpert.h"

#include "experts/EngineSettingsComparison.h"
#include "foundation/constants/RepeatedCapabilityNames.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {
namespace {

constexpr auto kNoEntries = [](qxerr::ElaborationBuilder&) {};

[[noreturn]] void throwNotYetAvailable(const char* operation) {
    const std::string comment = std::string(operation) + " is not available yet.";
    QXERR_THROW(qxzyl::kErrorSoftwareFault, "qxzyl::kErrorSoftwareFault",
                [&](qxerr::ElaborationBuilder& elaboration) { elaboration.addComment(comment.c_str()); });
}

// clang-format off
[[noreturn]] void throwDownloadChangesSettings() {
    QXERR_THROW(((((-2147483647L-1) + 0x3FFA0000L) + 0x2000) + 1L), "((((-2147483647L-1) + 0x3FFA0000L) + 0x2000) + 1L)", [](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addComment("You can download waveforms while generating as long as it does not change any device settings. Please make sure to specify a waveform to generate.");
    });
}
// clang-format on

}  // namespace

VelmarQXFgenExpert::VelmarQXFgenExpert(const std::string& routingDeviceName, const std::string& bitfilePath,
                                       qxslid::ChannelStringContext& channelContext,
                                       ChannelConfigurationLock& channelLock, HardwareSettings& settings,
                                       HardwareSettingsNodes& settingsNodes,
                                       amiss::SmartSessionStateTransition& stateMachine,
                                       atat::AttributeRegistry& registry, VelmarHardwareInterface& board,
                                       std::uint32_t iviSession, std::int32_t productCode,
                                       LockstepCommittedDelay& lockstepDelay)
    : channelContext_(channelContext),
      channelLock_(channelLock),
      board_(board),
      settings_(settings),
      settingsNodes_(settingsNodes),
      roots_(&channelNumbers()),
      constants_(board.getDeviceInfoRecord()),
      channelNodes_(makeChannelNodes()),
      lockstepSyncMasterTriggerConfig_("lockstepSyncMasterTriggerConfig"),
      onTheFly_(settings, board, roots_.channelData, roots_.defaultAttributes.getDependency()),
      catalogue_(stateMachine, onTheFly_),
      attributes_(registry, catalogue_, static_cast<std::int32_t>(board.getBoardChannelCount()),
                  channelNumbers(), kScriptTriggerNames, kMarkerNames, kPowerEnableTerminals,
                  attributeDefaults(bitfilePath, productCode)),
      lockstepDelay_(lockstepDelay),
      defaultAttributesRoot_(roots_.defaultAttributes.getDependency()) {
    checkChannelGroupCounts(attributes_);
    createBuilders(routingDeviceName, iviSession, productCode);
}

VelmarQXFgenExpert::~VelmarQXFgenExpert() = default;

const std::vector<std::int32_t>& VelmarQXFgenExpert::channelNumbers() const {
    return channelContext_.getCapInfo().channelIndices();
}

std::vector<std::unique_ptr<ChannelFeatureNodes>> VelmarQXFgenExpert::makeChannelNodes() const {
    std::vector<std::unique_ptr<ChannelFeatureNodes>> nodes;
    for (std::int32_t channel : channelNumbers())
        nodes.push_back(std::make_unique<ChannelFeatureNodes>(channel));
    return nodes;
}

AttributeDefaults VelmarQXFgenExpert::attributeDefaults(const std::string& bitfilePath,
                                                        std::int32_t productCode) const {
    const DeviceInfoRecord& record = board_.getDeviceInfoRecord();
    AttributeDefaults defaults;
    defaults.maxFunctionBufferSize = static_cast<std::int32_t>(record.ncoBufferSize);
    defaults.defaultSampleRate = record.maximumUserSampleRateCompatibilityMode;
    defaults.squareWaveEdgeTime = record.minimumRiseTimeAllowed;
    defaults.bitfilePath = &bitfilePath;
    defaults.memorySize = static_cast<std::int32_t>(record.memorySize);
    defaults.productCode = productCode;
    return defaults;
}

void checkChannelGroupCounts(const VelmarAttributeSet& attributes) {
    if (attributes.channels.size() != attributes.generation.size())
        QXERR_THROW(qxzyl::kErrorSoftwareFault, "qxzyl::kErrorSoftwareFault", kNoEntries);
}

void VelmarQXFgenExpert::verify() {
    channelLock_.lock();
    roots_.resolve();
}

void VelmarQXFgenExpert::commitSettings() {
    throwNotYetAvailable("commitSettings");
}

void VelmarQXFgenExpert::validateBeforeInitiate() {
    for (std::size_t i = 0; i < channelNodes_.size() && i < arbWfmExperts_.size(); ++i) {
        if (roots_.channelData.hasChannel(channelNodes_[i]->channelId))
            arbWfmExperts_[i].validateBeforeInitiate();
    }
}

void VelmarQXFgenExpert::applyCommittedEngineSettings(GenerationEngineInterface& engine) {
    ChannelEngineSettingsList committed;
    for (const auto& record : settings_.engine)
        committed.push_back(record.get());
    engine.applyInstanceSettings(committed);
    engine.prepare();
}

void VelmarQXFgenExpert::verifyWaveformWrite() {
    if (!board_.hasWfmEngine() || board_.wfmEngine().getState() == kEngineRunning)
        return;
    channelLock_.lock();
    roots_.writeWfm.resolve();
    applyCommittedEngineSettings(board_.wfmEngine());
}

void VelmarQXFgenExpert::verifyWaveformDownload() {
    if (!board_.hasWfmEngine())
        return;
    roots_.allocateWfm.resolve();
    WfmGenerationEngineInterface& engine = board_.wfmEngine();
    if (engine.getState() != kEngineRunning)
        return applyCommittedEngineSettings(engine);
    const HardwareSettings& current = board_.getCurrentSettings();
    for (std::size_t i = 0; i < settings_.engine.size(); ++i) {
        if (!sameEngineSettings(*settings_.engine[i], *current.engine[i]))
            throwDownloadChangesSettings();
    }
}

void VelmarQXFgenExpert::defineUserStandardWaveform(const char*, std::uint32_t, const double*) {
    throwNotYetAvailable("defineUserStandardWaveform");
}

void VelmarQXFgenExpert::clearUserStandardWaveform(const char*) {
    throwNotYetAvailable("clearUserStandardWaveform");
}

void VelmarQXFgenExpert::commitChannelsWhileGenerating(const char*) {
    throwNotYetAvailable("commitChannelsWhileGenerating");
}

void VelmarQXFgenExpert::invalidateAll() {
    roots_.markResolveRequired();
}

double VelmarQXFgenExpert::computeIOConnectorDelay() {
    return lockstepExpert_ ? lockstepExpert_->computeIOConnectorDelay() : 0.0;
}

}  // namespace qxVelmarQXFgenPlugin
