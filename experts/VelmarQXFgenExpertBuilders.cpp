#include "builders/components/common/PfiEnableBuilder.h"
#include "builders/utilities/BuilderFactories.h"
#include "experts/VelmarQXFgenExpert.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "rocout/RoCoSession.h"

namespace qxVelmarQXFgenPlugin {
namespace {

[[noreturn]] void throwSoftwareFault(const char* comment) {
    QXERR_THROW(qxzyl::kErrorSoftwareFault, "qxzyl::kErrorSoftwareFault",
                [&](qxerr::ElaborationBuilder& elaboration) { elaboration.addComment(comment); });
}

// The committed-state table of `channel` in one of the session's per-channel lists.
template <typename Table>
Table& tableOf(const std::vector<std::unique_ptr<Table>>& tables, std::int32_t channel) {
    for (const auto& table : tables) {
        if (table->instanceID.getCoerced() == static_cast<std::uint32_t>(channel))
            return *table;
    }
    throwSoftwareFault("Wrong instance ID");
}

}  // namespace

void VelmarQXFgenExpert::createBuilders(const std::string& routingDeviceName, std::uint32_t, std::int32_t) {
    for (std::size_t i = 0; i < channelNodes_.size(); ++i) {
        ChannelEngineSettingsNodes& engine = tableOf(settingsNodes_.engine, channelNodes_[i]->channelId);
        addBuilder(builders_, makeUnaryFunctionBuilder<unsigned char>(roots_.channelData.nodeAt(i).getDependency(),
                                                                      lockstepSyncMasterTriggerConfig_,
                                                                      engine.syncMasterTriggerConfig));
    }
    if (getMasterEngine() && board_.getDeviceInfoRecord().triggerRoutingFlag != 0 && !routingDeviceName.empty())
        createPfiEnableBuilder(roots_.commonData.getDependency(), routingDeviceName);
}

GenerationEngineInterface* VelmarQXFgenExpert::getMasterEngine() {
    if (board_.hasCapability2())
        return &board_.frequencyListEngine();
    if (board_.hasCapability1())
        return &board_.wfmEngine();
    return nullptr;
}

ChannelFeatureNodes& VelmarQXFgenExpert::findChannelFeatureNodes(std::int32_t channel) const {
    for (const auto& nodes : channelNodes_) {
        if (nodes->channelId == channel)
            return *nodes;
    }
    throwSoftwareFault("Wrong channel ID");
}

void VelmarQXFgenExpert::setMasterInstance(ChannelEngineSettings& record, std::uint8_t instance) {
    record.qxFgenEngineSettings.unboundByte = instance;
}

void VelmarQXFgenExpert::createPfiEnableBuilder(midt::Dependency& parent, const std::string& deviceName) {
    routingSession_ = std::make_unique<rocout::RoCoSession>();
    addBuilder(builders_, std::make_unique<PfiEnableBuilder>(parent, deviceName, *routingSession_,
                                                             settingsNodes_.routing, settingsNodes_.pfiPowerEnabled));
}

void VelmarQXFgenExpert::addBuilder(BuilderList& list, std::unique_ptr<midt::BuilderInterface> builder) {
    list.add(std::move(builder));
}

}  // namespace qxVelmarQXFgenPlugin
