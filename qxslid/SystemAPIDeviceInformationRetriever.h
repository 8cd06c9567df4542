#pragma once

#include <cstdint>

#include "foundation/sysapicpp/CQXComPtr.h"
#include "qxslid/DeviceInformationRetrieverInterface.h"

namespace qxslid {

// Finds the board of a resource name among the resources of one configuration expert of the
// system-configuration service. Immutable; any thread (the first lookup of the process waits for the
// framework to be instantiated).
class SystemAPIDeviceInformationRetriever : public DeviceInformationRetrieverInterface {
public:
    // `errorCodeIfAliasNotFound` (not 0) replaces every failure to find the resource; the replaced code
    // goes into the comment "Original error: <code>".
    constexpr SystemAPIDeviceInformationRetriever(const char* expertName,
                                                  std::int32_t errorCodeIfAliasNotFound)
        : expertName_(expertName), errorCodeIfAliasNotFound(errorCodeIfAliasNotFound) {}

    DeviceInformation getDeviceInformation(const char* resourceName, qxerr::Status& status) const override;

private:
    CQXComPtr<IzySysPropertyBag> findDevice(const char* resourceName, qxerr::Status& status) const;

    const char* expertName_;
    std::int32_t errorCodeIfAliasNotFound;
};

// The driver's retriever: expert "qxfgen6634", not-found code 0xBFFA0060.
const SystemAPIDeviceInformationRetriever& deviceInformationRetriever();

}  // namespace qxslid
