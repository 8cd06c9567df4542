#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "rocout/RoCoSessionInterface.h"
#include "rocout/Route.h"
#include "rocout/RouteSettingInterface.h"

namespace rocout {

// Terminals are compared by their case-folded keys. Every route ever calculated stays in the route table
// until the setting ends, so a source requested again is reserved and programmed without a new
// calculation. No lock: the owner calls from one thread at a time.
class RouteSetting final : public RouteSettingInterface {
public:
    RouteSetting(RoCoSessionInterface& session, std::string deviceName);

    void setSource(std::string terminal) override;
    void setDestinations(std::string terminals) override;
    void releaseAllRoutes() override;
    void releaseStaleRoutes() override;
    void programRoutes() override;

private:
    // (source key, destination key)
    using RouteKey = std::pair<std::string, std::string>;
    using RouteTable = std::map<RouteKey, std::unique_ptr<Route>>;
    using Destinations = std::map<std::string, std::string>;

    struct Walk;
    // Walks the routes of `sourceKey` and the requested destinations together, in key order.
    void walkRoutes(const std::string& sourceKey, const Walk& walk);
    // Unprograms and unreserves a programmed route and resets its destination; failures are dropped.
    void releaseRoute(Route& route);
    std::string qualify(std::string_view terminal) const;

    RoCoSessionInterface& session_;
    std::string deviceName_;
    std::string requestedSource_;
    std::string requestedSourceKey_;
    std::string programmedSourceKey_;
    Destinations requestedDestinations_;
    RouteTable routes_;
};

}  // namespace rocout
