/*
 * Loads calibration blobs from the hardware into the store. Both loaders hand the proxy and store
 * to the same BlobLoader routine and differ only in the blob description they pass.
 */
#include "qxVelmarCalData/hardwareLoad/HardwareCalDataLoading.h"

#include "foundation/qxerr/Exception.h"
#include "qxVelmarCalData/hardwareLoad/BlobLoader.h"

namespace qxvelmarcaldata {

using qxVelmarQXFgenPlugin::VelmarDriverProxyInterface;

void loadSelfCalDataFromHardware(VelmarDriverProxyInterface& proxy, VelmarCalData& store) {
    detail::loadBlobFromHardware(proxy, detail::kSelfCalibrationBlob<VelmarDriverProxyInterface>, store);
}

void loadExternalCalDataFromHardware(VelmarDriverProxyInterface& proxy, VelmarCalData& store) {
    detail::loadBlobFromHardware(proxy, detail::kExternalCalibrationBlob<VelmarDriverProxyInterface>, store);
}

namespace detail {

// The caller's code alone determines which error is raised.
void throwMissingBlob(std::int32_t errorCode) {
    QXERR_THROW(errorCode);
}

}  // namespace detail
}  // namespace qxvelmarcaldata
