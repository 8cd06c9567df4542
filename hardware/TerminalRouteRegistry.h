#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "hardware/settings/ChannelRoutingTerminals.h"
#include "rocout/RoCoSessionInterface.h"
#include "rocout/RouteSettingInterface.h"

namespace qxVelmarQXFgenPlugin {

// The route requests of one channel: its five triggers in (destination fixed to "<channel>/<trigger>"),
// its twelve triggers and events out (source fixed to "<channel>/<name>") and the three board-clock
// routes (one end fixed to a board terminal). applyTerminals only records the wanted terminals;
// applyRouteChanges takes down every changed route of the channel before it programs any.
//
// Owned by RoCoResources, which outlives nothing it lends: the session must outlive the registry. Used
// under the session lock of the board's owner.
class TerminalRouteRegistry {
public:
    enum RouteGroup { kTriggerRoutes, kOutputRoutes, kBoardClockRoutes, kRouteGroupCount };

    // A failure destroys the route requests made so far.
    TerminalRouteRegistry(rocout::RoCoSessionInterface& session, const std::string& deviceName,
                          std::int32_t channel);
    TerminalRouteRegistry(const TerminalRouteRegistry&) = delete;
    TerminalRouteRegistry& operator=(const TerminalRouteRegistry&) = delete;

    void applyTerminals(const ChannelRoutingTerminals& terminals);
    // Errors of the routing service propagate; routes handled before the failing one keep their state.
    void applyRouteChanges();

private:
    using RouteMap = std::map<std::int32_t, std::unique_ptr<rocout::RouteSettingInterface>>;

    RouteMap routes_[kRouteGroupCount];
};

}  // namespace qxVelmarQXFgenPlugin
