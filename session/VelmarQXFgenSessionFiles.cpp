// Waveforms created from raw sample files, by the API (a new handle) and by the attribute-configuration
// import (the handle the waveform had).
#include <cstdint>
#include <string>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "hardware/components/controller/WaveformAllocationCheck.h"
#include "session/BinaryFileReader.h"
#include "session/CheckAndCastUtility.h"
#include "session/NormalisedSampleScan.h"
#include "session/SessionErrors.h"
#include "session/VelmarQXFgenSession.h"

namespace qxVelmarQXFgenPlugin {
namespace waveformFiles {

template <typename In>
constexpr std::uint32_t fileTypeOf() {
    return sizeof(In) == sizeof(double) ? kFileTypeF64 : kFileTypeI16;
}

// Calls visit.template operator()<In>() with the sample type of a file type of the import.
template <typename Visit>
void visitFileType(std::int32_t fileType, Visit&& visit) {
    if (fileType == static_cast<std::int32_t>(kFileTypeI16)) {
        visit.template operator()<std::int16_t>();
    } else if (fileType == static_cast<std::int32_t>(kFileTypeF64)) {
        visit.template operator()<double>();
    } else {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault, [](qxerr::ElaborationBuilder& b) {
            b.addElaboration("QXFGEN_elaboration_DataTypeUnsupported");
        });
    }
}

void checkSamples(const std::int16_t*, std::int32_t) {}

void checkSamples(const double* samples, std::int32_t count) {
    const std::uint64_t index = findFirstSampleOutOfRange(samples, static_cast<std::uint64_t>(count));
    if (index != static_cast<std::uint64_t>(count))
        throwSampleOutOfRange(samples[index], index);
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

// A handle the board cannot reach is refused at once: re-creating a waveform takes every lower handle on
// the way.
void VelmarQXFgenSession::checkImportedHandle(std::int32_t handle) {
    if (handle < 0 || static_cast<std::uint32_t>(handle) >=
                          wfmEngine().queryArbWaveformCapabilities().maximumNumberOfWaveforms)
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_VALUE_NOT_SUPPORTED_IVI);
}

void VelmarQXFgenSession::checkWaveformFromTypedData(const char* channels, const char* fileName,
                                                     std::int32_t byteOrder, std::int32_t fileType,
                                                     std::int32_t handle) {
    checkImportedHandle(handle);
    requireAllChannels(channels);
    const WaveformCreationRecord record =
        makeFileCreationRecord(channels, fileName, byteOrder, static_cast<std::uint32_t>(fileType));
    waveformFiles::visitFileType(fileType, [&]<typename In>() { checkWaveformFile<In>(record); });
}

template <typename In>
void VelmarQXFgenSession::checkWaveformFile(const WaveformCreationRecord& record) {
    BinaryFileReader<In> reader(record);
    const std::int32_t count = reader.elementCount();
    const ArbWaveformCapabilities capabilities = wfmEngine().queryArbWaveformCapabilities();
    qxwgen::checkWaveformLength(static_cast<std::uint32_t>(count), capabilities.minimumWaveformSize,
                                capabilities.waveformQuantum);
    waveformFiles::checkSamples(reader.readAll(count), count);
}

void VelmarQXFgenSession::createWaveformFromTypedData(const char* channels, const char* fileName,
                                                      std::int32_t byteOrder, std::int32_t fileType,
                                                      std::int32_t handle) {
    checkImportedHandle(handle);
    if (wfmEngine().getWaveformTable().containsHandle(static_cast<std::uint32_t>(handle))) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorWaveformPreviouslyAllocated,
                          [&](qxerr::ElaborationBuilder& b) {
                              b.addUsageString("kUsageTypeWaveformName", std::to_string(handle));
                          });
    }
    const WaveformCreationRecord record =
        makeFileCreationRecord(channels, fileName, byteOrder, static_cast<std::uint32_t>(fileType));
    waveformFiles::visitFileType(fileType, [&]<typename In>() {
        recreateWaveformFromFile<In>(record, static_cast<std::uint32_t>(handle));
    });
}

template <typename In>
void VelmarQXFgenSession::recreateWaveformFromFile(const WaveformCreationRecord& record,
                                                   std::uint32_t handle) {
    BinaryFileReader<In> reader(record);
    const std::int32_t count = reader.elementCount();
    const char* channels = record.channel.c_str();
    requireAllChannels(channels);
    const std::string name = allocateUnderHandle(handle, static_cast<std::uint32_t>(count));
    expert().verifyWaveformDownload();
    wfmEngine().getWaveformTable().findWaveformEntry(name)->second->setCreationRecord(record);
    writeSamples(channels, count, reader.readAll(count), handle, nullptr);
}

// Handles are handed out in increasing order, so each lower one is taken by a waveform that the engine
// allocates and frees again at once; only the expert's check of each would make the walk slow.
std::string VelmarQXFgenSession::allocateUnderHandle(std::uint32_t handle, std::uint32_t samples) {
    WfmGenerationEngineInterface& engine = wfmEngine();
    WaveformTableInterface& table = engine.getWaveformTable();
    for (;;) {
        const std::string name = table.generateUniqueName();
        engine.allocateWaveform(name, samples);
        const std::uint32_t allocated = table.findWaveformEntry(name)->second->getHandle();
        if (allocated == handle)
            return name;
        engine.deleteWaveform(name);
        if (allocated > handle)
            QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault);
    }
}

}  // namespace qxVelmarQXFgenPlugin
