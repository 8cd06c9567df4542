// Waveforms created from raw sample files, by the API (a new handle) and by the attribute-configuration
// import (the handle the waveform had).
#include <cstdint>
#include <string>

#include "foundation/qxerr/Exception.h"
#include "session/BinaryFileReader.h"
#include "session/CheckAndCastUtility.h"
#include "session/SessionErrors.h"
#include "session/VelmarQXFgenSession.h"

namespace qxVelmarQXFgenPlugin {
namespace waveformFiles {

template <typename In>
constexpr std::uint32_t fileTypeOf() {
    return sizeof(In) == sizeof(double) ? kFileTypeF64 : kFileTypeI16;
}

}  // namespace waveformFiles

template <typename In>
void VelmarQXFgenSession::createWaveformFromFile(const char* channels, const char* fileName,
                                                 std::int32_t byteOrder, std::uint32_t& handle) {
    const WaveformCreationRecord record =
        makeFileCreationRecord(channels, fileName, byteOrder, waveformFiles::fileTypeOf<In>());
    BinaryFileReader<In> reader(record);
    const std::int32_t count = reader.elementCount();
    createWaveformFromSamples(channels, count, reader.readAll(count), handle, record);
}

void VelmarQXFgenSession::createWaveformFromFileI16(const char* channels, const char* fileName,
                                                    std::int32_t byteOrder, std::uint32_t& handle) {
    createWaveformFromFile<std::int16_t>(channels, fileName, byteOrder, handle);
}

void VelmarQXFgenSession::createWaveformFromFileF64(const char* channels, const char* fileName,
                                                    std::int32_t byteOrder, std::uint32_t& handle) {
    createWaveformFromFile<double>(channels, fileName, byteOrder, handle);
}

void VelmarQXFgenSession::createWaveformFromTypedData(const char* channels, const char* fileName,
                                                      std::int32_t byteOrder, std::int32_t fileType,
                                                      std::int32_t handle) {
    if (handle < 0)
        QXERR_THROW(sessionErrors::IVI_ERROR_VALUE_NOT_SUPPORTED, "IVI_ERROR_VALUE_NOT_SUPPORTED");
    if (wfmEngine().getWaveformTable().containsHandle(static_cast<std::uint32_t>(handle))) {
        QXERR_THROW(qxzyl::kErrorWaveformPreviouslyAllocated, "qxzyl::kErrorWaveformPreviouslyAllocated",
                    [&](qxerr::ElaborationBuilder& b) {
                        b.addUsageString("kUsageTypeWaveformName", std::to_string(handle));
                    });
    }
    const WaveformCreationRecord record =
        makeFileCreationRecord(channels, fileName, byteOrder, static_cast<std::uint32_t>(fileType));
    if (fileType == static_cast<std::int32_t>(kFileTypeI16)) {
        recreateWaveformFromFile<std::int16_t>(record, handle);
    } else if (fileType == static_cast<std::int32_t>(kFileTypeF64)) {
        recreateWaveformFromFile<double>(record, handle);
    } else {
        QXERR_THROW(
            qxzyl::kErrorSoftwareFault, "qxzyl::kErrorSoftwareFault",
            [](qxerr::ElaborationBuilder& b) { b.addElaboration("QXFGEN_elaboration_DataTypeUnsupported"); });
    }
}

template <typename In>
void VelmarQXFgenSession::recreateWaveformFromFile(const WaveformCreationRecord& record,
                                                   std::int32_t handle) {
    BinaryFileReader<In> reader(record);
    const std::int32_t count = reader.elementCount();
    const char* channels = record.channel.c_str();
    std::int64_t allocated = -1;
    while (allocated < handle) {
        std::uint32_t next = 0;
        allocateWaveform(channels, count, next, record);
        allocated = next;
        if (allocated == handle)
            break;
        clearArbWaveform(channels, next);
        if (allocated > handle)
            QXERR_THROW(qxzyl::kErrorSoftwareFault, "qxzyl::kErrorSoftwareFault");
    }
    writeSamples(channels, count, reader.readAll(count), static_cast<std::uint32_t>(handle), nullptr);
}

}  // namespace qxVelmarQXFgenPlugin
