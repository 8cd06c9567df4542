#pragma once

#include <cstdint>
#include <string>

#include "foundation/sysapicpp/FrameworkHandle.h"

namespace qxVelmarQXFgenPlugin {

namespace SystemAPIHelper {

// The process's framework of the system-configuration service, created by the first call and kept for
// the process's life. A failed creation keeps nothing, so the next call tries again. Any thread.
sysapicpp::DeviceFrameworkHandle& getFramework();

}  // namespace SystemAPIHelper

// The system-configuration item of the board a resource name denotes, checked to be this driver's: the
// name must find exactly one item, and that item's entry of the driver's expert must list it under the
// same name (letter case ignored). Made on the stack for one lookup by one thread; construction throws
// when the name does not denote exactly one board of this driver.
class SystemAPIDeviceAccessor : public sysapicpp::DeviceAccessor {
public:
    explicit SystemAPIDeviceAccessor(const char* resourceName);

    std::uint32_t getSubsystemId() const { return getProductId(); }
    // The board's resource name under the "qx-vantor" expert; empty when it is not listed there.
    std::string getVantorResourceName() const { return vantorResourceName_; }

private:
    std::string vantorResourceName_;
};

}  // namespace qxVelmarQXFgenPlugin
