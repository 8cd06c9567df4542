#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "boardInterface/VelmarDriverRecords.h"
#include "foundation/qxapal/ThrowingAPALStatus.h"
#include "foundation/qxapal/tStatus.h"
#include "qxVelmarCalData/CalDataErrors.h"
#include "qxVelmarCalData/CalibrationBlobs.h"

// Reading one calibration blob through the kernel-driver proxy. Written against any type with the
// proxy's blob operations, so that tests can drive it with a small fake instead of the whole proxy.
namespace qxvelmarcaldata::detail {

template <class Proxy>
struct BlobReadOperations {
    std::uint32_t (Proxy::*getSize)(nQXAPALS100::tStatus& status);
    std::uint32_t (Proxy::*read)(void* buffer, std::uint32_t size, nQXAPALS100::tStatus& status);
    CalConstants source;
    void (*deserialize)(std::span<const char> blob, VelmarCalData& store);
};

template <class Proxy>
inline constexpr BlobReadOperations<Proxy> kSelfCalibrationBlob{
    &Proxy::getSelfCalibrationDataSize, &Proxy::readSelfCalibrationData, CalConstants::selfCal,
    &deserializeSelfCalDataFromBlob};

template <class Proxy>
inline constexpr BlobReadOperations<Proxy> kExternalCalibrationBlob{
    &Proxy::getExternalCalibrationDataSize, &Proxy::readExternalCalibrationData, CalConstants::externalCal,
    &deserializeExternalCalDataFromBlob};

// Raises the invalid-constants error of `source` without elaboration: the board holds no blob, or
// delivered fewer bytes.
[[noreturn]] void throwMissingBlob(CalConstants source);
// Raises the invalid-constants error of `source` for a size larger than a nonvolatile area holds,
// naming the size and the area's.
[[noreturn]] void throwOversizedBlob(CalConstants source, std::uint32_t size);

// Asks for the blob's size, reads exactly that many bytes and hands them to the blob's deserializer.
// Driver failures are raised as the driver's status; nothing is parsed unless the whole blob arrived.
// A size beyond the nonvolatile area is refused before anything is allocated for it.
template <class Proxy>
void loadBlobFromHardware(Proxy& proxy, const BlobReadOperations<Proxy>& blob, VelmarCalData& store) {
    std::uint32_t size = 0;
    {
        qxerr::ThrowingAPALStatus status;
        size = (proxy.*blob.getSize)(status);
    }
    if (size == 0)
        throwMissingBlob(blob.source);
    if (size > qxVelmarQXFgenPlugin::kNonvolatileAreaBytes)
        throwOversizedBlob(blob.source, size);
    std::vector<char> bytes(size);
    std::uint32_t bytesRead = 0;
    {
        qxerr::ThrowingAPALStatus status;
        bytesRead = (proxy.*blob.read)(bytes.data(), size, status);
    }
    if (bytesRead != size)
        throwMissingBlob(blob.source);
    blob.deserialize(bytes, store);
}

}  // namespace qxvelmarcaldata::detail
