/*
 * Binds the generic blob loader to the driver proxy interface: each public call picks the
 * descriptor pairing one blob's size query, read and deserializer, and the throw helpers turn a
 * refused size or short read into the calibration error.
 */
#include "hardware/calDataLoad/HardwareCalDataLoading.h"

#include "hardware/calDataLoad/BlobLoader.h"

namespace qxvelmarcaldata {

using qxVelmarQXFgenPlugin::VelmarDriverProxyInterface;

void loadSelfCalDataFromHardware(VelmarDriverProxyInterface& proxy, VelmarCalData& store) {
    detail::loadBlobFromHardware(proxy, detail::kSelfCalibrationBlob<VelmarDriverProxyInterface>, store);
}

void loadExternalCalDataFromHardware(VelmarDriverProxyInterface& proxy, VelmarCalData& store) {
    detail::loadBlobFromHardware(proxy, detail::kExternalCalibrationBlob<VelmarDriverProxyInterface>, store);
}

namespace detail {

void throwMissingBlob(CalConstants source) {
    throwInvalidCalConstants(source);
}

void throwOversizedBlob(CalConstants source, std::uint32_t size) {
    // The limit itself is accepted by the loader; only a size at least one byte above it ends
    // here.
    throwInvalidCalConstants(source, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageUInt32("kUsageTypeRequestedValue", size)
            .addUsageUInt32("kUsageTypeMaxValue", qxVelmarQXFgenPlugin::kNonvolatileAreaBytes);
    });
}

}  // namespace detail
}  // namespace qxvelmarcaldata
