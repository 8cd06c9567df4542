#pragma once

#include <cstdint>
#include <string>

#include <boost/serialization/nvp.hpp>

#include "qxVelmarCalData/ExternalCalData.h"
#include "qxVelmarCalData/ManufacturingCalData.h"
#include "qxVelmarCalData/ModuleInfo.h"
#include "qxVelmarCalData/SelfCalData.h"

namespace qxvelmarcaldata {

// Record selectors of the binary calibration file (the calibration API's procedure numbers).
enum class CalDataRecordSelector : std::uint32_t {
    selfCalibration = 1,
    externalCalibration = 2,
    manufacturing = 3,
    wholeStore = 4,
};

// The calibration store of one board: its manufacturing, external-calibration and self-calibration
// records. The store has no lock: its owner (the board object) uses it from one thread at a time, under
// the lock of the session that owns the board.
class VelmarCalData {
public:
    // The default store: default records, the manufacturing record with defaultModuleInfo().
    VelmarCalData();
    VelmarCalData(const ManufacturingCalData& manufacturingCalData, const ExternalCalData& externalCalData,
                  const SelfCalData& selfCalData);
    virtual ~VelmarCalData() = default;

    // Append the portable binary archive of one record (header included) to `blob`.
    void serializeExternalCalDataToBlob(std::string& blob) const;
    void serializeSelfCalDataToBlob(std::string& blob) const;

    // Write the whole store as XML (root element "data"), or the record chosen by `selector`
    // (CalDataRecordSelector) as a portable binary archive. The file is only created once the content is
    // complete; a selector outside 1 to 4 leaves any existing file untouched. Failures throw
    // qxerr::Exception.
    void serializeToXmlFile(const std::string& path) const;
    void serializeToBinaryFile(std::uint32_t selector, const std::string& path) const;

    ManufacturingCalData manufacturingCalData;
    ExternalCalData externalCalData;
    SelfCalData selfCalData;
    // Run-time only: the derived per-channel data must be rebuilt before their next use.
    bool derivedDataStale = true;

    template <class Archive>
    void serialize(Archive& archive, unsigned int) {
        archive& BOOST_SERIALIZATION_NVP(manufacturingCalData);
        archive& BOOST_SERIALIZATION_NVP(externalCalData);
        archive& BOOST_SERIALIZATION_NVP(selfCalData);
    }
};

// The module information of a new store: serial and product number 0x1234, model "qxVelmar",
// assembled 1970-01-01.
ModuleInfo defaultModuleInfo();

}  // namespace qxvelmarcaldata
