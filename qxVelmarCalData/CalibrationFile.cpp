#include "qxVelmarCalData/CalibrationFile.h"

#include <fstream>

#include "foundation/qxerr/Exception.h"
#include "qxVelmarCalData/CalDataErrors.h"

namespace qxvelmarcaldata {
namespace {

[[noreturn]] void throwWritingFile(const std::string& path) {
    QXERR_THROW(kErrorWritingFile, "kErrorWritingFile", [&](qxerr::ElaborationBuilder& builder) {
        builder.addUsageString("kUsageTypeFilePath", path);
    });
}

}  // namespace

void writeCalibrationFile(const std::string& path, std::string_view content) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file.is_open())
        throwWritingFile(path);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    file.close();
    if (file.fail())
        throwWritingFile(path);
}

}  // namespace qxvelmarcaldata
