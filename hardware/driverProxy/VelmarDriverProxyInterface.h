#pragma once

#include <cstdint>

#include "foundation/qxapal/tStatus.h"
#include "hardware/driverProxy/KernelMethodList.h"

namespace qxVelmarQXFgenPlugin {

// What all code reaches a board's kernel driver through: one operation per kernel-driver method, in the
// kernel's slot order, declared from the list in KernelMethodList.h. A real board has VelmarDriverProxy,
// a simulated one SimulatedVelmarDriverProxy.
//
// Every operation takes the caller's platform status last (0x36 and 0x38: followed by a flag) and never
// throws: failures are merged into the status by its precedence rule, and the caller raises it after
// the call. Holders share a proxy through std::shared_ptr; which threads may call is the
// implementation's to say.
class VelmarDriverProxyInterface {
public:
    using tStatus = nQXAPALS100::tStatus;

    virtual ~VelmarDriverProxyInterface() = default;

    QX_VELMAR_KERNEL_METHODS(QX_KERNEL_PURE_VIRTUAL, QX_KERNEL_PURE_VIRTUAL, QX_KERNEL_NONE)
};

}  // namespace qxVelmarQXFgenPlugin
