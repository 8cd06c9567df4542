/*
 * Gives iterator tests a routing device without hardware: resetTerminal stores its arguments and
 * then sets the caller's status from replyCode. The other overrides leave the status and output
 * arguments as they are, and those with a result return 0.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "qxarkra/ark/tInterfaceProxy_routing.h"

namespace qxarkra::testing {

// A routing device that records terminal resets (with the status code it was given) and answers every
// request with `replyCode` as the driver's status.
class RecordingRoutingDevice : public qxVelmarQXFgenPlugin::iInterfaceProxy_routing {
public:
    struct Reset {
        std::uint32_t terminalId;
        std::uint32_t floating;
        // Code the status held on entry, before replyCode is applied.
        std::int64_t incomingCode;
    };

    void routingMethod00(std::uint32_t&, tStatus&) override {}
    std::uint32_t calculateRoute(std::uint64_t, std::uint64_t, std::uint32_t, std::uint64_t, std::uint32_t,
                                 std::uint32_t, std::uint64_t, std::uint32_t&, tStatus&) override {
        return 0;
    }
    void destroyRoute(std::uint32_t, tStatus&) override {}
    void reserveRoute(std::uint32_t, std::uint64_t, std::uint32_t&, tStatus&) override {}
    void programRoute(std::uint32_t, tStatus&) override {}
    void unreserveRoute(std::uint32_t, tStatus&) override {}
    void unprogramRoute(std::uint32_t, tStatus&) override {}
    void getRouteTerminalPath(std::uint32_t, std::uint64_t, std::uint32_t&, tStatus&) override {}
    void getTopographyName(std::uint64_t, std::uint32_t, tStatus&) override {}
    void resetTerminal(std::uint32_t terminalId, std::uint32_t floating, tStatus& status) override {
        // Has to come before setCode, which may change the code being recorded. With 17 coming in
        // and replyCode at -52005, the entry keeps 17 and the caller sees -52005.
        resets.push_back({terminalId, floating, status.code});
        tStatus::setCode(status, replyCode, "qx6634qxf", "routing.cpp", 12);
    }
    std::uint32_t calculateResetTerminal(std::uint64_t, std::uint32_t, std::uint32_t, tStatus&) override {
        return 0;
    }

    // Set it before the reset under test; it reaches the status through resetTerminal alone.
    std::int32_t replyCode = 0;
    std::vector<Reset> resets;
};

}  // namespace qxarkra::testing
