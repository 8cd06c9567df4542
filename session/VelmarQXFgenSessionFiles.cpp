// Waveforms created from raw sample files, by the API (a new handle) and by the attribute-configuration
// import (the handle the waveform had). Both take a file's length from its size and read its samples once.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/constants/AttributeIds.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "hardware/components/engine/WfmGenerationEngine.h"
#include "session/CheckAndCastUtility.h"
#include "session/DataWrapperFactory.h"
#include "session/VelmarQXFgenSession.h"
#include "session/WaveformChoicesAside.h"
#include "session/WaveformSampleFile.h"

namespace qxVelmarQXFgenPlugin {
// The waveforms of an import, checked: the verify of the settings against them, and their creation from
// the samples the check read.
class VelmarQXFgenSession::CheckedImport final : public qxFgenImportExport::CheckedWaveformsInterface {
public:
    CheckedImport(VelmarQXFgenSession& session, std::vector<ImportedWaveform> waveforms)
        : session_(&session), waveforms_(std::move(waveforms)) {}

    void verifySettings() override { session_->verifySettingsFor(waveforms_); }
    void create() override { session_->recreateWaveforms(waveforms_); }

private:
    VelmarQXFgenSession* session_;
    std::vector<ImportedWaveform> waveforms_;
};

std::uint32_t VelmarQXFgenSession::samplesPerChannelOfFile(const WaveformSampleFile& file) {
    const std::vector<std::uint32_t> channels = requireAllChannels(file.record().channel.c_str());
    return static_cast<std::uint32_t>(samplesPerChannelOf(file.sampleCount(), channels.size()));
}

void VelmarQXFgenSession::createWaveformFromFile(const char* channels, const char* fileName,
                                                 std::int32_t byteOrder, std::uint32_t fileType,
                                                 std::uint32_t& handle) {
    const WaveformSampleFile file(makeFileCreationRecord(channels, fileName, byteOrder, fileType));
    createWaveformWith(
        channels, samplesPerChannelOfFile(file), handle, file.record(), [&](std::uint32_t created) {
            const std::vector<std::int16_t> codes = file.readCodes();
            writeSamples(channels, static_cast<std::int32_t>(codes.size()), codes.data(), created, nullptr);
        });
}

void VelmarQXFgenSession::createWaveformFromFileI16(const char* channels, const char* fileName,
                                                    std::int32_t byteOrder, std::uint32_t& handle) {
    createWaveformFromFile(channels, fileName, byteOrder, kFileTypeI16, handle);
}

void VelmarQXFgenSession::createWaveformFromFileF64(const char* channels, const char* fileName,
                                                    std::int32_t byteOrder, std::uint32_t& handle) {
    createWaveformFromFile(channels, fileName, byteOrder, kFileTypeF64, handle);
}

// A handle the board cannot reach is refused at once: re-creating a waveform takes every lower handle on
// the way.
void VelmarQXFgenSession::checkImportedHandle(std::int32_t handle) {
    if (handle < 0 || static_cast<std::uint32_t>(handle) >=
                          wfmEngine().queryArbWaveformCapabilities().maximumNumberOfWaveforms)
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_VALUE_NOT_SUPPORTED_IVI);
}

// Everything but the samples is checked from the entries and the files' sizes, the waveforms together
// against the emptied memory, before a file is read; a file is then read once, and its samples checked
// are those made.
std::unique_ptr<qxFgenImportExport::CheckedWaveformsInterface> VelmarQXFgenSession::checkWaveforms(
    const std::vector<qxFgenImportExport::ListedWaveform>& listed) {
    std::vector<WaveformSampleFile> files;
    std::vector<std::uint32_t> lengths;
    for (const qxFgenImportExport::ListedWaveform& entry : listed) {
        checkImportedHandle(entry.handle);
        requireAllChannels(entry.channels.c_str());
        files.emplace_back(makeFileCreationRecord(entry.channels.c_str(), entry.fileName.c_str(),
                                                  entry.byteOrder,
                                                  static_cast<std::uint32_t>(entry.fileType)));
        lengths.push_back(samplesPerChannelOfFile(files.back()));
    }
    wfmEngine().checkAllocationsAfterClearing(lengths);
    std::vector<ImportedWaveform> waveforms;
    waveforms.reserve(files.size());
    for (std::size_t k = 0; k < files.size(); ++k) {
        waveforms.push_back(ImportedWaveform{static_cast<std::uint32_t>(listed[k].handle), files[k].record(),
                                             lengths[k], files[k].readCodes()});
    }
    return std::make_unique<CheckedImport>(*this, std::move(waveforms));
}

// The verify would look for each chosen waveform (streamed, or carrying a sparse marker) among the
// waveforms the import replaces, so the choices are set aside while the rest is verified, then checked
// against the imported waveforms. A board without streaming refuses a streaming choice in the verify
// itself.
void VelmarQXFgenSession::verifySettingsFor(const std::vector<ImportedWaveform>& waveforms) {
    {
        const WaveformChoicesAside aside(attributeRegistry(),
                                         board_->getDeviceInfoRecord().streamingFlag != 0);
        verify();
        checkWaveformChoices(aside, waveforms);
    }
    invalidateVerification();
}

// The made waveforms have new names, so a name finds none; a handle must be one of theirs. A streamed
// waveform must also be long enough, which applying the settings would refuse.
void VelmarQXFgenSession::checkWaveformChoices(const WaveformChoicesAside& choices,
                                               const std::vector<ImportedWaveform>& waveforms) {
    if (!choices.streamingNames().empty()) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSpecifiedWaveformNotFound,
                          [&](qxerr::ElaborationBuilder& b) {
                              b.addUsageString("kUsageTypeWaveformName", choices.streamingNames().front());
                          });
    }
    for (const WaveformChoicesAside::HandleChoice& choice : choices.handles()) {
        const auto chosen = std::ranges::find_if(waveforms, [&](const ImportedWaveform& waveform) {
            return static_cast<std::int64_t>(waveform.handle) == choice.handle;
        });
        if (chosen == waveforms.end())
            QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSpecifiedWaveformNotFound);
        if (choice.attributeId == attributeId::kStreamingWaveformHandle)
            checkStreamingWaveformLength(chosen->samplesPerChannel);
    }
}

// Every waveform is allocated before the expert checks what depends on the waveforms, once, so that an
// attribute naming any of them (the streaming waveform) finds it; then each is written and its samples
// given back.
void VelmarQXFgenSession::recreateWaveforms(std::vector<ImportedWaveform>& waveforms) {
    WaveformTableInterface& table = wfmEngine().getWaveformTable();
    for (const ImportedWaveform& waveform : waveforms) {
        const std::string name = allocateUnderHandle(waveform.handle, waveform.samplesPerChannel);
        table.findWaveformEntry(name)->second->setCreationRecord(waveform.record);
    }
    expert().verifyWaveformDownload();
    for (ImportedWaveform& waveform : waveforms) {
        writeSamples(waveform.record.channel.c_str(), static_cast<std::int32_t>(waveform.codes.size()),
                     waveform.codes.data(), waveform.handle, nullptr);
        std::vector<std::int16_t>().swap(waveform.codes);
    }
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
