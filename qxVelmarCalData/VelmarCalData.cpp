#include "qxVelmarCalData/VelmarCalData.h"

#include <array>
#include <sstream>

#include <boost/archive/xml_oarchive.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include "qxVelmarCalData/CalDataArchive.h"
#include "qxVelmarCalData/CalibrationFile.h"
#include "qxVelmarCalData/InvalidSelector.h"

namespace qxvelmarcaldata {
namespace {

using RecordWriter = void (*)(const VelmarCalData& store, std::string& bytes);

// Indexed by CalDataRecordSelector - 1.
constexpr std::array<RecordWriter, 4> kBinaryFileRecords{
    [](const VelmarCalData& store, std::string& bytes) { saveToArchiveBytes(store.selfCalData, bytes); },
    [](const VelmarCalData& store, std::string& bytes) { saveToArchiveBytes(store.externalCalData, bytes); },
    [](const VelmarCalData& store, std::string& bytes) {
        saveToArchiveBytes(store.manufacturingCalData, bytes);
    },
    [](const VelmarCalData& store, std::string& bytes) { saveToArchiveBytes(store, bytes); },
};

}  // namespace

VelmarCalData::VelmarCalData() : manufacturingCalData(defaultModuleInfo()) {}

VelmarCalData::VelmarCalData(const ManufacturingCalData& manufacturingCalData,
                             const ExternalCalData& externalCalData, const SelfCalData& selfCalData)
    : manufacturingCalData(manufacturingCalData),
      externalCalData(externalCalData),
      selfCalData(selfCalData) {}

void VelmarCalData::serializeExternalCalDataToBlob(std::string& blob) const {
    saveToArchiveBytes(externalCalData, blob);
}

void VelmarCalData::serializeSelfCalDataToBlob(std::string& blob) const {
    saveToArchiveBytes(selfCalData, blob);
}

void VelmarCalData::serializeToXmlFile(const std::string& path) const {
    std::ostringstream text;
    {
        boost::archive::xml_oarchive archive(text, 0);
        archive << boost::serialization::make_nvp("data", *this);
    }
    writeCalibrationFile(path, text.view());
}

void VelmarCalData::serializeToBinaryFile(std::uint32_t selector, const std::string& path) const {
    if (selector < 1 || selector > kBinaryFileRecords.size())
        throwInvalidSelector();
    std::string bytes;
    kBinaryFileRecords[selector - 1](*this, bytes);
    writeCalibrationFile(path, bytes);
}

ModuleInfo defaultModuleInfo() {
    ModuleInfo info;
    info.serialNumber = 0x1234;
    info.productNumber = 0x1234;
    info.modelName = "qxVelmar";
    info.moduleAssemblyDate = unixEpochTimestamp();
    return info;
}

}  // namespace qxvelmarcaldata
