#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rocout/RoCoSessionInterface.h"
#include "rocout/RouteAttributes.h"

namespace rocout {

// One route calculated in the routing library. Each operation changes the state only after the
// session's call returned; a call that raises leaves the state as it was. Ending destroys the route in
// the library (failures dropped).
class Route {
public:
    enum State : std::int32_t { kNone = 0, kCalculated = 1, kReserved = 2, kProgrammed = 3 };

    explicit Route(RoCoSessionInterface& session) : session_(session) {}
    ~Route();
    Route(const Route&) = delete;
    Route& operator=(const Route&) = delete;

    void create(const std::string& source, const std::string& destination);
    void reserve();
    void program();
    void unprogram();
    void unreserve();
    void destroy();

    bool isProgrammed() const { return state_ > kReserved; }
    const std::string& destination() const { return destination_; }

private:
    // Made on first use, asking that a calculation leave the route programmed.
    qxrocoapi_Handle attributes();

    RoCoSessionInterface& session_;
    std::int32_t state_ = kNone;
    std::uint32_t identifier_ = 0;
    std::string source_;
    std::string destination_;
    std::unique_ptr<RouteAttributes> attributes_;
};

}  // namespace rocout
