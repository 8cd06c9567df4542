#pragma once

#include <string>

#include "foundation/qxapal/ThrowingAPALStatus.h"
#include "hardware/driverProxy/VelmarDriverProxy.h"

namespace qx6634_sae {

// Runs `operation(proxy, status)` on a kernel-driver proxy opened on the board's interface path for this
// call alone. A failed open raises the driver's status; a failed status is raised when the operation
// returns; the proxy is closed on every path.
template <class Operation>
auto callBoard(const std::string& interfacePath, Operation operation) {
    qxVelmarQXFgenPlugin::VelmarDriverProxy proxy(interfacePath);
    qxerr::ThrowingAPALStatus status;
    return operation(proxy, status.status());
}

}  // namespace qx6634_sae
