#pragma once

#include "foundation/qxerr/Status.h"
#include "qxslid/DeviceInformation.h"

namespace qxslid {

class DeviceInformationRetrieverInterface {
public:
    // The board a resource name (UTF-8) denotes. Reports into the status, does nothing when it already
    // holds an error, never throws.
    virtual DeviceInformation getDeviceInformation(const char* resourceName, qxerr::Status& status) const = 0;
    virtual ~DeviceInformationRetrieverInterface() = default;
};

}  // namespace qxslid
