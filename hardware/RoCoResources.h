#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hardware/TerminalRouteRegistry.h"
#include "rocout/RoCoSessionInterface.h"

namespace qxVelmarQXFgenPlugin {

// A board's routing: its name in the routing service, the routing session and one route registry per
// channel, in the order of the session's channel list. Shared by the bring-up and the board object.
// Destruction deletes the registries (and their route requests) before the session.
class RoCoResources {
public:
    // A failure destroys the registries built so far.
    RoCoResources(std::string deviceName, std::unique_ptr<rocout::RoCoSessionInterface> session,
                  const std::vector<std::uint32_t>& channels);
    RoCoResources(const RoCoResources&) = delete;
    RoCoResources& operator=(const RoCoResources&) = delete;

    const std::string& deviceName() const { return deviceName_; }
    rocout::RoCoSessionInterface& routingSession() { return *routingSession_; }
    // The registry of the k-th channel of the list (std::out_of_range beyond it).
    TerminalRouteRegistry& registry(std::size_t k) { return *registries_.at(k); }
    std::size_t registryCount() const { return registries_.size(); }

    void initiateDeviceReset() { routingSession_->initiateDeviceReset(deviceName_.c_str()); }
    void completeDeviceReset() { routingSession_->completeDeviceReset(deviceName_.c_str()); }

private:
    std::string deviceName_;
    std::unique_ptr<rocout::RoCoSessionInterface> routingSession_;
    std::vector<std::unique_ptr<TerminalRouteRegistry>> registries_;
};

}  // namespace qxVelmarQXFgenPlugin
