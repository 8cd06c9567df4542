#pragma once

#include <cstdint>
#include <optional>

#include "foundation/qxapal/tDeviceInterfaceProxy.h"
#include "foundation/qxapal/tStatus.h"
#include "foundation/qxerr/SourceLocation.h"
#include "hardware/driverProxy/KernelMethodList.h"
#include "hardware/driverProxy/tArmCommandGroup.h"
#include "hardware/driverProxy/tRoutingCommandGroup.h"

namespace qxVelmarQXFgenPlugin {

// The typed client of a board's kernel driver: one method per kernel-driver method of the board's group
// (command type 0x01, numbers 0x01 to 0x60, declared from KernelMethodList.h), plus the arm and routing
// groups. Each method packs its
// parameters into the method's input block, issues exactly one ioctl through the device file, copies the
// output block into its outputs and result and folds the kernel's status into the caller's (the frame of
// callKernelMethod). Methods take and answer the kernel's wire values: seconds, tenths of a degree,
// password hashes and ratio parts are converted by VelmarDriverProxy. No method throws or allocates.
//
// Threads: methods on an open proxy may run from several threads (independent ioctls on one descriptor);
// opening, closing and destruction must not overlap a call. Instantiate as atut::ProxyHelper<...>.
class tInterfaceProxy_velmar : public nQXAPAL000::tDeviceInterfaceProxy,
                               public tArmCommandGroup,
                               public tRoutingCommandGroup {
public:
    using tStatus = nQXAPALS100::tStatus;

    QX_VELMAR_KERNEL_METHODS(QX_KERNEL_WIRE_SAME, QX_KERNEL_WIRE_CONVERTED, QX_KERNEL_WIRE_ONLY)

private:
    using Where = qxerr::SourceLocation;

    void sendStatusOnly(std::uint8_t method, tStatus& status, const Where& where = Where::current());
    void sendValue(std::uint8_t method, std::uint32_t value, tStatus& status,
                   const Where& where = Where::current());
    void sendTwoValues(std::uint8_t method, std::uint32_t value, std::uint32_t value2, tStatus& status,
                       const Where& where = Where::current());
    void sendThreeValues(std::uint8_t method, std::uint32_t value, std::uint32_t value2, std::uint32_t value3,
                         tStatus& status, const Where& where = Where::current());
    void sendTimeAndPassword(std::uint8_t method, std::int64_t seconds, std::uint32_t passwordHash,
                             tStatus& status, const Where& where = Where::current());
    void readRatio(std::uint8_t method, std::uint32_t value, std::int32_t& numerator,
                   std::int32_t& denominator, tStatus& status, const Where& where = Where::current());
    std::uint32_t readU32(std::uint8_t method, tStatus& status, const Where& where = Where::current());
    std::uint32_t readU32ForValue(std::uint8_t method, std::uint32_t value, tStatus& status,
                                  const Where& where = Where::current());
    bool readFlag(std::uint8_t method, tStatus& status, const Where& where = Where::current());
    // Empty when nothing was delivered.
    std::optional<bool> readFlagForValue(std::uint8_t method, std::uint32_t value, tStatus& status,
                                         const Where& where = Where::current());
    std::uint32_t readIntoBuffer(std::uint8_t method, void* buffer, std::uint32_t size, tStatus& status,
                                 const Where& where = Where::current());
    void sendValueAndBuffer(std::uint8_t method, std::uint32_t value, const void* buffer, std::uint32_t size,
                            tStatus& status, const Where& where = Where::current());
};

}  // namespace qxVelmarQXFgenPlugin
