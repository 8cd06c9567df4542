#pragma once

#include <cstdint>

#include "foundation/qxapal/iInterfaceProxy.h"
#include "foundation/qxapal/tStatus.h"

namespace qxVelmarQXFgenPlugin {

// The arm group of the kernel driver's methods (command type 0x81, no direction bits). Mixed into a
// device-file proxy, whose ioctl carries each request; no code of the driver issues these methods, they
// are part of the kernel driver's interface. Every method follows the frame of callKernelMethod: an
// error already in the status sends nothing and answers 0; never throws. Threads: as the device proxy.
class tArmCommandGroup : public virtual nQXAPAL000::iInterfaceProxy {
public:
    using tStatus = nQXAPALS100::tStatus;

    void armMethod00(std::uint64_t a, std::uint64_t b, std::uint32_t c, std::uint32_t d, std::uint8_t e,
                     tStatus& status);
    std::uint32_t armMethod01(std::uint64_t a, std::uint64_t b, std::uint32_t c, tStatus& status);
    void armMethod02(std::uint64_t a, std::uint64_t b, std::uint32_t c, std::uint8_t d, tStatus& status);
    void armMethod03(std::uint64_t a, std::uint64_t b, std::uint32_t c, tStatus& status);
    std::uint64_t armMethod04(tStatus& status);
    void armMethod05(std::uint64_t a, tStatus& status);
    void armMethod08(std::uint64_t a, std::uint64_t b, std::uint8_t c, tStatus& status);
    void armMethod09(std::uint64_t a, std::uint64_t b, std::uint32_t c, std::uint32_t d, tStatus& status);
    std::uint32_t armMethod0A(std::uint64_t a, std::uint64_t b, std::uint32_t c, tStatus& status);
    void armMethod0B(std::uint64_t a, std::uint64_t b, std::uint32_t c, std::uint64_t d, std::uint64_t e,
                     std::uint8_t f, tStatus& status);
    std::uint64_t armMethod0C(std::uint64_t a, std::uint64_t b, std::uint32_t c, std::uint64_t d,
                              tStatus& status);
    void armMethod0D(std::uint64_t a, std::uint64_t b, std::uint32_t c, std::uint64_t d, std::uint64_t e,
                     tStatus& status);
    std::uint64_t armMethod0E(std::uint64_t a, std::uint64_t b, std::uint32_t c, std::uint64_t d,
                              tStatus& status);
    void armMethod0F(std::uint64_t a, std::uint64_t b, std::uint32_t c, std::uint64_t d, std::uint8_t e,
                     tStatus& status);
    void armMethod10(std::uint64_t a, std::uint64_t b, std::uint32_t c, std::uint64_t d, tStatus& status);
    // d is sent and receives what the kernel driver writes back.
    void armMethod11(std::uint64_t a, std::uint64_t b, std::uint32_t c, std::uint32_t& d, std::uint64_t e,
                     std::uint64_t f, tStatus& status);
    std::uint64_t armMethod12(tStatus& status);
    void armMethod13(std::uint64_t a, tStatus& status);
};

}  // namespace qxVelmarQXFgenPlugin
