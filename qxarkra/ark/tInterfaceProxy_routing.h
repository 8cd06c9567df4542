#pragma once

#include <cstdint>

#include "foundation/qxapal/tDeviceInterfaceProxy.h"
#include "foundation/qxapal/tStatus.h"
#include "hardware/driverProxy/tRoutingCommandGroup.h"

namespace qxVelmarQXFgenPlugin {

// The routing interface of a board's kernel driver on the board's device file: eleven requests of the
// routing group (type 0x80). Addresses name buffers of the caller that the kernel driver reads or
// fills (records of hardware/driverProxy/RoutingRecords.h). The in-out counts go in as capacities and come back as
// the counts the driver names, which may exceed the capacity: callers clamp.
//
// Every method follows the kernel-method frame: an error already in the status sends nothing and answers
// 0; a failed request merges its status; otherwise the driver's status is applied by precedence and the
// reply delivered, even when that status is an error. Threads: as tDeviceInterfaceProxy.
class iInterfaceProxy_routing {
public:
    using tStatus = nQXAPALS100::tStatus;

    virtual ~iInterfaceProxy_routing() = default;

    virtual void routingMethod00(std::uint32_t& value, tStatus& status) = 0;
    virtual std::uint32_t calculateRoute(std::uint64_t sessionId, std::uint64_t seeds,
                                         std::uint32_t seedCount, std::uint64_t destinations,
                                         std::uint32_t destinationCount, std::uint32_t modifierFlags,
                                         std::uint64_t results, std::uint32_t& resultCapacityAndCount,
                                         tStatus& status) = 0;
    virtual void destroyRoute(std::uint32_t ticket, tStatus& status) = 0;
    virtual void reserveRoute(std::uint32_t ticket, std::uint64_t conflicts,
                              std::uint32_t& conflictCapacityAndCount, tStatus& status) = 0;
    virtual void programRoute(std::uint32_t ticket, tStatus& status) = 0;
    virtual void unreserveRoute(std::uint32_t ticket, tStatus& status) = 0;
    virtual void unprogramRoute(std::uint32_t ticket, tStatus& status) = 0;
    virtual void getRouteTerminalPath(std::uint32_t ticket, std::uint64_t path,
                                      std::uint32_t& pathCapacityAndLength, tStatus& status) = 0;
    virtual void getTopographyName(std::uint64_t text, std::uint32_t size, tStatus& status) = 0;
    virtual void resetTerminal(std::uint32_t terminalId, std::uint32_t floating, tStatus& status) = 0;
    virtual std::uint32_t calculateResetTerminal(std::uint64_t sessionId, std::uint32_t terminalId,
                                                 std::uint32_t floating, tStatus& status) = 0;
};

class tInterfaceProxy_routing : public nQXAPAL000::tDeviceInterfaceProxy,
                                public tRoutingCommandGroup,
                                public iInterfaceProxy_routing {
public:
    using tStatus = nQXAPALS100::tStatus;

    void routingMethod00(std::uint32_t& value, tStatus& status) override;
    std::uint32_t calculateRoute(std::uint64_t sessionId, std::uint64_t seeds, std::uint32_t seedCount,
                                 std::uint64_t destinations, std::uint32_t destinationCount,
                                 std::uint32_t modifierFlags, std::uint64_t results,
                                 std::uint32_t& resultCapacityAndCount, tStatus& status) override;
    void destroyRoute(std::uint32_t ticket, tStatus& status) override;
    void reserveRoute(std::uint32_t ticket, std::uint64_t conflicts, std::uint32_t& conflictCapacityAndCount,
                      tStatus& status) override;
    void programRoute(std::uint32_t ticket, tStatus& status) override;
    void unreserveRoute(std::uint32_t ticket, tStatus& status) override;
    void unprogramRoute(std::uint32_t ticket, tStatus& status) override;
    void getRouteTerminalPath(std::uint32_t ticket, std::uint64_t path, std::uint32_t& pathCapacityAndLength,
                              tStatus& status) override;
    void getTopographyName(std::uint64_t text, std::uint32_t size, tStatus& status) override;
    void resetTerminal(std::uint32_t terminalId, std::uint32_t floating, tStatus& status) override;
    std::uint32_t calculateResetTerminal(std::uint64_t sessionId, std::uint32_t terminalId,
                                         std::uint32_t floating, tStatus& status) override;
};

}  // namespace qxVelmarQXFgenPlugin
