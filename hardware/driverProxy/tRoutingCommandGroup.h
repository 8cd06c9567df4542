#pragma once

#include <cstdint>

#include "foundation/qxapal/iInterfaceProxy.h"
#include "foundation/qxapal/tStatus.h"
#include "foundation/qxerr/SourceLocation.h"

namespace qxVelmarQXFgenPlugin {

// The routing group of the kernel driver's methods (command type 0x80, no direction bits). Mixed into a
// device-file proxy, whose ioctl carries each request: the board's proxy and the routing device's own
// proxy share it. Every method follows the frame of callKernelMethod: an error already in the status
// sends nothing, leaves the in-out parameters alone and answers 0; never throws. Threads: as the device
// proxy.
class tRoutingCommandGroup : public virtual nQXAPAL000::iInterfaceProxy {
public:
    using tStatus = nQXAPALS100::tStatus;

    void routingMethod00(std::uint32_t& a, tStatus& status);
    // h is sent and receives what the kernel driver writes back.
    std::uint32_t routingMethod01(std::uint64_t a, std::uint64_t b, std::uint32_t c, std::uint64_t d,
                                  std::uint32_t e, std::uint32_t f, std::uint64_t g, std::uint32_t& h,
                                  tStatus& status);
    void routingMethod02(std::uint32_t a, tStatus& status);
    // c is sent and receives what the kernel driver writes back.
    void routingMethod03(std::uint32_t a, std::uint64_t b, std::uint32_t& c, tStatus& status);
    void routingMethod04(std::uint32_t a, tStatus& status);
    void routingMethod05(std::uint32_t a, tStatus& status);
    void routingMethod06(std::uint32_t a, tStatus& status);
    // c is sent and receives what the kernel driver writes back.
    void routingMethod07(std::uint32_t a, std::uint64_t b, std::uint32_t& c, tStatus& status);
    void routingMethod08(std::uint64_t a, std::uint32_t b, tStatus& status);
    void routingMethod0A(std::uint32_t a, std::uint32_t b, tStatus& status);
    std::uint32_t routingMethod0B(std::uint64_t a, std::uint32_t b, std::uint32_t c, tStatus& status);

private:
    void exchangeCount(std::uint8_t method, std::uint32_t a, std::uint64_t b, std::uint32_t& c,
                       tStatus& status, const qxerr::SourceLocation& where);
};

}  // namespace qxVelmarQXFgenPlugin
