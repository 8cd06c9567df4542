/*
 * Constructs the object that owns a session's attribute and dependency tree, and destroys it. The
 * initializer list first binds the collaborators, then builds roots, constants, feature nodes, the
 * on-the-fly companion, the catalogue and the attributes, each from members already in place. Only
 * then does the constructor body compare the group counts and create the builders that are wired
 * to all of this.
 */
#include "experts/VelmarQXFgenExpert.h"

#include "foundation/constants/RepeatedCapabilityNames.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {

// Members initialize in the order the header declares them, whatever the order here. The helpers
// called in this list run on a partly built object: channelNumbers() needs channelContext_, and
// attributeDefaults() needs board_, so both must stay declared before roots_, channelNodes_ and
// attributes_.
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
    // Runs before any builder exists, so a mismatch unwinds only the members.
    checkChannelGroupCounts(attributes_);
    createBuilders(routingDeviceName, iviSession, productCode);
}

// The empty body leaves teardown to declaration order alone: lockstepExpert_ goes first, builders_
// later, then attributes_ and roots_. Moving a field in the class changes this sequence.
VelmarQXFgenExpert::~VelmarQXFgenExpert() = default;

const std::vector<std::int32_t>& VelmarQXFgenExpert::channelNumbers() const {
    return channelContext_.getCapInfo().channelIndices();
}

std::vector<std::unique_ptr<ChannelFeatureNodes>> VelmarQXFgenExpert::makeChannelNodes() const {
    std::vector<std::unique_ptr<ChannelFeatureNodes>> nodes;
    // Nodes keep the order of the channel numbers, and each sits behind its own pointer, so its
    // address survives growth or a move of the vector.
    for (std::int32_t channel : channelNumbers())
        nodes.push_back(std::make_unique<ChannelFeatureNodes>(channel));
    return nodes;
}

AttributeDefaults VelmarQXFgenExpert::attributeDefaults(const std::string& bitfilePath,
                                                        std::int32_t productCode) const {
    const DeviceInfoRecord& record = board_.getDeviceInfoRecord();
    AttributeDefaults defaults;
    // The cast needs a size of at most 2147483647, as does memorySize below.
    defaults.maxFunctionBufferSize = static_cast<std::int32_t>(record.ncoBufferSize);
    defaults.defaultSampleRate = record.maximumUserSampleRateCompatibilityMode;
    defaults.squareWaveEdgeTime = record.minimumRiseTimeAllowed;
    // Stores the address, not the text, so the caller's string must outlive every use of these
    // defaults.
    defaults.bitfilePath = &bitfilePath;
    defaults.memorySize = static_cast<std::int32_t>(record.memorySize);
    defaults.productCode = productCode;
    return defaults;
}

void checkChannelGroupCounts(const VelmarAttributeSet& attributes) {
    // Two channel groups against one generation group raise the fault; equal counts pass, even
    // zero and zero.
    if (attributes.channels.size() != attributes.generation.size())
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault, qxerr::kNoEntries);
}

}  // namespace qxVelmarQXFgenPlugin
