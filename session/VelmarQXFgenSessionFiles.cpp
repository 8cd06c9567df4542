// Waveforms created from raw sample files, by the API (a new handle) and by the attribute-configuration
// import (the handle the waveform had). Both take a file's length from its size and read its samples once.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "builders/utilities/TiedAttribute.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "hardware/components/engine/WaveformTable.h"
#include "hardware/components/engine/WfmGenerationEngineInterface.h"
#include "session/DataWrapperFactory.h"
#include "session/FileCreationRecord.h"
#include "session/VelmarQXFgenSession.h"
#include "session/WaveformSampleFile.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// Runs `check`, leaving to the commit a limit that ties a value to a waveform: as after a Set, the commit
// refuses it. A document may hold such a value otherwise than the session that wrote it (a channel that
// played a waveform written from memory plays another in the import), so the import of what the document
// carries waits for it no more than a Set does.
// Answers whether `check` left no tie.
template <typename Check>
bool leavingTiesToTheCommit(Check&& check) {
    const TiesToAWaveformLeftToTheCommit ties;
    check();
    return !ties.leftAny();
}

}  // namespace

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

// A file holding more samples than the board's whole memory is refused before it is read; what is free now
// is the allocation's to judge, since an import clears the memory before it makes its waveforms.
std::uint32_t VelmarQXFgenSession::samplesPerChannelOfFile(const WaveformSampleFile& file) {
    const std::vector<std::uint32_t> channels = requireAllChannels(file.record().channel.c_str());
    const std::uint64_t perChannel = samplesPerChannelOf(file.sampleCount(), channels.size());
    const std::uint32_t largest = wfmEngine().queryArbWaveformCapabilitiesAfterClearing().maximumWaveformSize;
    if (perChannel > largest) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorTotalWaveformSizeExceedAllocatedSizeInFPGA,
                          [&](qxerr::ElaborationBuilder& b) {
                              b.addUsageString("kUsageTypeFilePath", file.record().fileName.c_str())
                                  .addUsageUInt64("kUsageTypeWaveformLength", perChannel)
                                  .addUsageUInt32("kUsageTypeMaxValue", largest);
                          });
    }
    return static_cast<std::uint32_t>(perChannel);
}

// The channels and the length are checked before the file is read, and it is read whole before the
// waveform is made, so that a sample it refuses changes nothing.
void VelmarQXFgenSession::createWaveformFromFile(const char* channels, const char* fileName,
                                                 std::int32_t byteOrder, std::uint32_t fileType,
                                                 std::uint32_t& handle) {
    const WaveformSampleFile file(makeFileCreationRecord(channels, fileName, byteOrder, fileType));
    samplesPerChannelOfFile(file);
    const std::vector<std::int16_t> codes = file.readCodes();
    createWaveformFromSamples(channels, static_cast<std::int32_t>(codes.size()), codes.data(), handle,
                              file.record());
}

void VelmarQXFgenSession::createWaveformFromFileI16(const char* channels, const char* fileName,
                                                    std::int32_t byteOrder, std::uint32_t& handle) {
    createWaveformFromFile(channels, fileName, byteOrder, kFileTypeI16, handle);
}

void VelmarQXFgenSession::createWaveformFromFileF64(const char* channels, const char* fileName,
                                                    std::int32_t byteOrder, std::uint32_t& handle) {
    createWaveformFromFile(channels, fileName, byteOrder, kFileTypeF64, handle);
}

void VelmarQXFgenSession::createWaveformFromFileHWS(const char* channels) {
    requireAllChannels(channels);
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_FUNCTION_NOT_SUPPORTED);
}

// A handle the waveform table would not hand out (one at or past the number of waveforms the emptied
// memory allows, the maxNumWfms an application reads once the memory is cleared) is refused at once,
// naming it: a session imports every handle it makes, and only those.
void VelmarQXFgenSession::checkImportedHandle(std::int32_t handle) {
    if (handle < 0 || !wfmEngine().getWaveformTable().acceptsHandle(static_cast<std::uint32_t>(handle))) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_VALUE_NOT_SUPPORTED_IVI, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageInt32("kUsageTypeInvalidValue", handle);
        });
    }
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
                                             lengths[k], files[k].readCodes(), listed[k].sparseMarker});
    }
    return std::make_unique<CheckedImport>(*this, std::move(waveforms));
}

std::unique_ptr<qxFgenImportExport::CheckedWaveformsInterface> VelmarQXFgenSession::checkWaveformsAsMade(
    const std::vector<qxFgenImportExport::ListedWaveform>& listed) {
    WaveformTableInterface& table = wfmEngine().getWaveformTable();
    std::vector<ImportedWaveform> waveforms;
    waveforms.reserve(listed.size());
    for (const qxFgenImportExport::ListedWaveform& entry : listed) {
        const WaveformEntry& made =
            *table.findWaveformEntryByHandle(static_cast<std::uint32_t>(entry.handle))->second;
        waveforms.push_back(ImportedWaveform{
            made.getHandle(), made.getCreationRecord(), made.getMetaData().length, {}, entry.sparseMarker});
    }
    return std::make_unique<CheckedImport>(*this, std::move(waveforms));
}

void VelmarQXFgenSession::checkPendingSettings() {
    verify();
    expert().checkWaveformDownload();
}

void VelmarQXFgenSession::checkCommit() {
    verify();
    expert().refuseModesWithoutList();
    expert().checkWaveformDownload();
}

// Everything the making of the waveforms would refuse once the memory is cleared is checked here, before:
// the verify, and the download's check of the settings (the script against the waveforms' lengths, the
// markers, the streamed waveform), run against the engine's tables as they will stand, with the
// document's waveforms under their handles and with their sparse markers. So a chosen waveform (streamed,
// or carrying a sparse marker) is looked for among the document's waveforms, whose made names a name does
// not find. A value tied to the waveform played or to the sparse marker that holds the marker event (a
// marker position) is left to the commit, as after a Set.
void VelmarQXFgenSession::verifySettingsFor(const std::vector<ImportedWaveform>& waveforms) {
    std::vector<WaveformAfterClearing> standing;
    standing.reserve(waveforms.size());
    for (const ImportedWaveform& waveform : waveforms)
        standing.push_back(WaveformAfterClearing{waveform.handle, waveform.samplesPerChannel});
    wfmEngine().checkAfterClearing(standing, [this, &waveforms] {
        addImportedSparseMarkers(waveforms);
        leavingTiesToTheCommit([this] {
            verify();
            expert().checkWaveformDownload();
        });
    });
    invalidateVerification();
}

// Every waveform is allocated before the expert checks what depends on the waveforms, once, so that an
// attribute naming any of them (the streaming waveform) finds it; then each is written and its samples
// given back. verifySettingsFor ran the same checks against the same waveforms, so none refuses here but a
// tie, which the session, left unverified, refuses at its commit.
void VelmarQXFgenSession::recreateWaveforms(std::vector<ImportedWaveform>& waveforms) {
    WfmGenerationEngineInterface& engine = wfmEngine();
    WaveformTableInterface& table = engine.getWaveformTable();
    for (const ImportedWaveform& waveform : waveforms) {
        const std::string name = allocateUnderHandle(
            table, waveform.handle, [&](std::uint32_t handle) { engine.skipWaveformHandlesTo(handle); },
            [&](const std::string& made) { engine.allocateWaveform(made, waveform.samplesPerChannel); });
        table.findWaveformEntry(name)->second->setCreationRecord(waveform.record);
    }
    addImportedSparseMarkers(waveforms);
    const bool settled = leavingTiesToTheCommit([this] { verify(); });
    if (settled)
        verifyWaveformDownload();
    else
        invalidateVerification();
    for (ImportedWaveform& waveform : waveforms) {
        if (settled)
            writeSamples(waveform.record.channel.c_str(), static_cast<std::int32_t>(waveform.codes.size()),
                         waveform.codes.data(), waveform.handle, nullptr);
        else
            writeImportedSamples(waveform);
        std::vector<std::int16_t>().swap(waveform.codes);
    }
}

}  // namespace qxVelmarQXFgenPlugin
