#pragma once

#include <cstdint>

#include "rocout/RoCoSessionInterface.h"

namespace rocout {

// Route attributes made in the routing library for one route; destroyed there when this ends.
class RouteAttributes {
public:
    // Raises what the session's RouteAttributes_new raises.
    explicit RouteAttributes(RoCoSessionInterface& session);
    ~RouteAttributes();
    RouteAttributes(const RouteAttributes&) = delete;
    RouteAttributes& operator=(const RouteAttributes&) = delete;

    void setCalculationTargetState(std::uint32_t state);
    qxrocoapi_Handle handle() const { return handle_; }

private:
    RoCoSessionInterface& session_;
    qxrocoapi_Handle handle_;
    bool owned_;
};

}  // namespace rocout
