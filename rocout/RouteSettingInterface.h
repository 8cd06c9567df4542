#pragma once

#include <string>

namespace rocout {

// One signal of a board kept connected as its owner asked: a source terminal routed to a set of
// destination terminals. The owner states the wanted terminals, then releases stale routes and programs
// the missing ones.
class RouteSettingInterface {
public:
    // Destroys the routes in the library; releases nothing and resets no terminal.
    virtual ~RouteSettingInterface() = default;

    virtual void setSource(std::string terminal) = 0;
    // A comma-separated list of terminal names.
    virtual void setDestinations(std::string terminals) = 0;
    virtual void releaseAllRoutes() = 0;
    virtual void releaseStaleRoutes() = 0;
    virtual void programRoutes() = 0;
};

}  // namespace rocout
