/*
 * Pairs the three record lists by index, so entry i of analog, engine and routing always views the
 * record's entries i.
 */
#include "builders/nodes/HardwareSettingsNodes.h"

namespace qxVelmarQXFgenPlugin {

HardwareSettingsNodes::HardwareSettingsNodes(HardwareSettings& record) : record_(record) {
    // Analog sets the count: engine and routing need at least as many non-null entries.
    for (std::size_t i = 0; i < record.analog.size(); ++i) {
        analog.push_back(std::make_unique<ChannelAnalogSettingsNodes>(*record.analog[i]));
        engine.push_back(std::make_unique<ChannelEngineSettingsNodes>(*record.engine[i]));
        routing.push_back(std::make_unique<ChannelRoutingTerminalsNodes>(*record.routing[i]));
    }
}

HardwareSettingsNodes::~HardwareSettingsNodes() = default;

}  // namespace qxVelmarQXFgenPlugin
