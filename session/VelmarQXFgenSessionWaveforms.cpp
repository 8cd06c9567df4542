// The session's operations on arbitrary waveforms: allocation, write position, writes, creation and
// deletion, all on every channel of the session.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/ParameterValidation.h"
#include "foundation/qxhtl/ScopeExitCleanupOperation.h"
#include "foundation/qxtime/Timeout.h"
#include "qxslid/ChannelStrings.h"
#include "session/DataWrapperFactory.h"
#include "session/NormalisedSampleScan.h"
#include "session/SessionErrors.h"
#include "session/SessionStrings.h"
#include "session/VelmarQXFgenSession.h"

namespace qxVelmarQXFgenPlugin {
namespace waveformOperations {

constexpr std::uint32_t kWriteTimeoutMs = 10000;
constexpr std::uint64_t kChunkSamplesPerChannel = 8388608;
constexpr std::uint32_t kNoWaveform = 0xFFFFFFFF;

// A count of samples of the API: a negative one would read far beyond the caller's buffer.
std::uint64_t checkedSampleCount(std::int32_t count, const void* samples) {
    if (count < 0) {
        QXERR_THROW(sessionErrors::IVI_ERROR_INVALID_VALUE, "ivierrors::ERR_INVALID_VALUE",
                    [&](qxerr::ElaborationBuilder& b) { b.addUsageInt32("kUsageTypeInvalidValue", count); });
    }
    if (count != 0)
        hedera::parameterValidation::throwIfNull(samples, "samples");
    return static_cast<std::uint64_t>(count);
}

void checkSamplesInRange(const double* samples, std::uint64_t count) {
    const std::uint64_t index = findFirstSampleOutOfRange(samples, count);
    if (index == count)
        return;
    QXERR_THROW(sessionErrors::IVI_ERROR_INVALID_VALUE, "ivierrors::ERR_INVALID_VALUE",
                [&](qxerr::ElaborationBuilder& b) {
                    b.addUsageDouble("kUsageTypeInvalidValue", samples[index])
                        .addUsageDouble("kUsageTypeMaxValue", 1.0)
                        .addUsageDouble("kUsageTypeMinValue", -1.0)
                        .addUsageInt32("kUsageTypeIndex", static_cast<std::int32_t>(index));
                });
}
template <typename In>
void checkSamplesInRange(const In*, std::uint64_t) {}

std::uint32_t checkedSize(std::int32_t size) {
    if (size < 0) {
        QXERR_THROW(sessionErrors::IVI_ERROR_INVALID_VALUE, "ivierrors::ERR_INVALID_VALUE",
                    [&](qxerr::ElaborationBuilder& b) { b.addUsageInt32("kUsageTypeInvalidValue", size); });
    }
    return static_cast<std::uint32_t>(size);
}

}  // namespace waveformOperations

std::vector<std::uint32_t> VelmarQXFgenSession::requireAllChannels(const char* channels) {
    const char* text = channels ? channels : "";
    std::vector<std::uint32_t> numbers = qxslid::getChannelNumbers(channelContext(), text);
    if (static_cast<std::int64_t>(numbers.size()) != channelContext().getCapInfo().count()) {
        QXERR_THROW(sessionErrors::IVI_ERROR_INVALID_PARAMETER, "IVI_ERROR_INVALID_PARAMETER",
                    [&](qxerr::ElaborationBuilder& b) {
                        b.addUsageString("kUsageTypeChannelName", text)
                            .addEmpty()
                            .addEmpty()
                            .addElaboration("QXFGEN_elaboration_UseConfigChanStringOrEmptyStringForChanName");
                    });
    }
    return numbers;
}

std::string VelmarQXFgenSession::resolveWaveformName(std::optional<std::uint32_t> handle, const char* name) {
    if (handle)
        return wfmEngine().getWaveformTable().findWaveformEntryByHandle(*handle)->second->getName();
    return mbsToUtf8String(name);
}

bool VelmarQXFgenSession::waveformExists(const char* name) {
    return wfmEngine().getWaveformTable().containsWaveform(mbsToUtf8String(name));
}

void VelmarQXFgenSession::allocateWaveform(const char* channels, std::int32_t size, std::uint32_t& handle,
                                           const WaveformCreationRecord& record) {
    requireAllChannels(channels);
    const std::uint32_t samples = waveformOperations::checkedSize(size);
    WfmGenerationEngineInterface& engine = wfmEngine();
    const std::string name = engine.getWaveformTable().generateUniqueName();
    engine.allocateWaveform(name, samples);
    expert().verifyWaveformDownload();
    const std::shared_ptr<WaveformEntry>& entry = engine.getWaveformTable().findWaveformEntry(name)->second;
    entry->setCreationRecord(record);
    handle = entry->getHandle();
}

void VelmarQXFgenSession::allocateNamedWaveform(const char* channels, std::int32_t size, const char* name) {
    requireAllChannels(channels);
    const std::uint32_t samples = waveformOperations::checkedSize(size);
    const std::string utf8Name = mbsToUtf8String(name);
    WfmGenerationEngineInterface& engine = wfmEngine();
    engine.allocateWaveform(utf8Name, samples);
    expert().verifyWaveformDownload();
    engine.getWaveformTable().findWaveformEntry(utf8Name)->second->setNamedByUser(true);
}

void VelmarQXFgenSession::setWaveformNextWritePosition(const char* channels, std::uint32_t handle,
                                                       std::int32_t relativeTo, std::int32_t offset) {
    setWritePosition(channels, handle, nullptr, relativeTo, offset);
}

void VelmarQXFgenSession::setNamedWaveformNextWritePosition(const char* channels, const char* name,
                                                            std::int32_t relativeTo, std::int32_t offset) {
    setWritePosition(channels, std::nullopt, name, relativeTo, offset);
}

void VelmarQXFgenSession::setWritePosition(const char* channels, std::optional<std::uint32_t> handle,
                                           const char* name, std::int32_t relativeTo, std::int32_t offset) {
    requireAllChannels(channels);
    const std::string waveform = resolveWaveformName(handle, name);
    WfmGenerationEngineInterface& engine = wfmEngine();
    if (engine.getState() == kEngineRunning && engine.isStreamingWaveform(waveform)) {
        QXERR_THROW(sessionErrors::kErrorStreamingWaveformWritePositionWhileGenerating,
                    "kErrorStreamingWaveformWritePositionWhileGenerating");
    }
    engine.setWritePosition(waveform, relativeTo, offset);
}

template <typename In>
void VelmarQXFgenSession::writeSamples(const char* channels, std::int32_t count, const In* samples,
                                       std::optional<std::uint32_t> handle, const char* name) {
    const std::uint64_t total = waveformOperations::checkedSampleCount(count, samples);
    waveformOperations::checkSamplesInRange(samples, total);
    const std::vector<std::uint32_t> channelNumbers = requireAllChannels(channels);
    expert().verifyWaveformWrite();
    const std::string waveform = resolveWaveformName(handle, name);
    WfmGenerationEngineInterface& engine = wfmEngine();
    const std::uint32_t timeoutMs = engine.isStreamingWaveform(waveform)
                                        ? engine.getStreamingWriteTimeout()
                                        : waveformOperations::kWriteTimeoutMs;
    if (channelNumbers.size() > 1 && engine.getState() == kEngineRunning) {
        writeChunksWhileGenerating(channelNumbers, waveform, total, samples, timeoutMs);
        return;
    }
    const DataWrapperList wrappers =
        makeDataWrappers(channelNumbers, engine.getSampleWidthBits(), samples, total);
    board_->acquireWaveformWriteReservation(timeoutMs);
    const std::shared_ptr<ScopeExitCleanupOperationInterface> release =
        makeScopeExitCleanupOperation(&HardwareInterface::driverMethod58, board_.get());
    engine.writeWaveformData(waveform, wrappers, false, timeoutMs);
}

// A running board takes several channels' data in pieces of 2^23 samples per channel, every piece
// getting the time left of one deadline. The board is generating, so no write reservation is taken.
template <typename In>
void VelmarQXFgenSession::writeChunksWhileGenerating(const std::vector<std::uint32_t>& channelNumbers,
                                                     const std::string& name, std::uint64_t total,
                                                     const In* samples, std::uint32_t timeoutMs) {
    WfmGenerationEngineInterface& engine = wfmEngine();
    const std::uint32_t wordWidth = engine.getSampleWidthBits();
    const std::uint64_t chunk = channelNumbers.size() * waveformOperations::kChunkSamplesPerChannel;
    nQXAPAL000::tTimeout deadline;
    deadline.startMilliseconds(timeoutMs);
    for (std::uint64_t written = 0; written < total;) {
        const std::uint64_t piece = std::min(chunk, total - written);
        const DataWrapperList wrappers =
            makeDataWrappers(channelNumbers, wordWidth, samples + written, piece);
        const auto remainingMs =
            static_cast<std::uint32_t>(remainingTimeout(deadline, nQXAPAL000::kMilliseconds));
        engine.writeWaveformData(name, wrappers, false, remainingMs);
        written += piece;
    }
}

void VelmarQXFgenSession::writeWaveform(const char* channels, std::int32_t count, const double* samples,
                                        std::uint32_t handle) {
    writeSamples(channels, count, samples, handle, nullptr);
}

void VelmarQXFgenSession::writeBinary16Waveform(const char* channels, std::int32_t count,
                                                const std::int16_t* samples, std::uint32_t handle) {
    writeSamples(channels, count, samples, handle, nullptr);
}

template <typename In>
std::uint64_t VelmarQXFgenSession::samplesPerChannel(const char* channels, std::int32_t count,
                                                     const In* samples) {
    const std::uint64_t total = waveformOperations::checkedSampleCount(count, samples);
    const DataWrapperList wrappers =
        makeDataWrappers(getChannelNumbers(channels), wfmEngine().getSampleWidthBits(), samples, total);
    return wrappers.front()->elementCount();
}

template <typename In>
void VelmarQXFgenSession::writeNamedWaveform(const char* channels, std::int32_t count, const In* samples,
                                             const char* name) {
    if (waveformExists(name)) {
        writeSamples(channels, count, samples, std::nullopt, name);
        return;
    }
    const auto perChannel = static_cast<std::int32_t>(samplesPerChannel(channels, count, samples));
    const std::string utf8Name = mbsToUtf8String(name);
    const std::shared_ptr<ScopeExitCleanupOperationInterface> removal = makeScopeExitCleanupOperation(
        &WfmGenerationEngineInterface::deleteWaveform, &wfmEngine(), std::cref(utf8Name));
    allocateNamedWaveform(channels, perChannel, name);
    writeSamples(channels, count, samples, std::nullopt, name);
    removal->dismiss();
}

void VelmarQXFgenSession::writeNamedWaveformF64(const char* channels, std::int32_t count,
                                                const double* samples, const char* name) {
    writeNamedWaveform(channels, count, samples, name);
}

void VelmarQXFgenSession::writeNamedWaveformI16(const char* channels, std::int32_t count,
                                                const std::int16_t* samples, const char* name) {
    writeNamedWaveform(channels, count, samples, name);
}

void VelmarQXFgenSession::deleteNamedWaveform(const char* channels, const char* name) {
    requireAllChannels(channels);
    wfmEngine().deleteWaveform(mbsToUtf8String(name));
    expert().verifyWaveformDownload();
}

template <typename In>
void VelmarQXFgenSession::createWaveformFromSamples(const char* channels, std::int32_t count,
                                                    const In* samples, std::uint32_t& handle,
                                                    const WaveformCreationRecord& record) {
    const auto perChannel = static_cast<std::int32_t>(samplesPerChannel(channels, count, samples));
    allocateWaveform(channels, perChannel, handle, record);
    const std::uint32_t created = handle;
    const auto undo = [this, channels, created, &handle] {
        clearArbWaveform(channels, created);
        handle = waveformOperations::kNoWaveform;
    };
    const std::shared_ptr<ScopeExitCleanupOperationInterface> removal = makeScopeExitCleanupOperation(undo);
    writeSamples(channels, count, samples, created, nullptr);
    removal->dismiss();
}

void VelmarQXFgenSession::createWaveformF64(const char* channels, std::int32_t count, const double* samples,
                                            std::uint32_t& handle, const WaveformCreationRecord& record) {
    createWaveformFromSamples(channels, count, samples, handle, record);
}

void VelmarQXFgenSession::createWaveformI16(const char* channels, std::int32_t count,
                                            const std::int16_t* samples, std::uint32_t& handle,
                                            const WaveformCreationRecord& record) {
    createWaveformFromSamples(channels, count, samples, handle, record);
}

void VelmarQXFgenSession::createChannelArbWaveform32(const char* channels, std::int32_t count,
                                                     const std::int32_t* samples, std::uint32_t& handle) {
    createWaveformFromSamples(channels, count, samples, handle, WaveformCreationRecord{});
}

void VelmarQXFgenSession::clearArbWaveform(const char* channels, std::uint32_t handle) {
    if (handle == waveformOperations::kNoWaveform) {
        clearArbMemory(channels);
        return;
    }
    requireAllChannels(channels);
    WfmGenerationEngineInterface& engine = wfmEngine();
    engine.deleteWaveform(engine.getWaveformTable().findWaveformEntryByHandle(handle)->second->getName());
    expert().verifyWaveformDownload();
}

void VelmarQXFgenSession::clearArbMemory(const char* channels) {
    requireAllChannels(channels);
    WfmGenerationEngineInterface& engine = wfmEngine();
    engine.clearWaveforms();
    engine.clearSequences();
    invalidateVerification();
}

template void VelmarQXFgenSession::writeSamples<double>(const char*, std::int32_t, const double*,
                                                        std::optional<std::uint32_t>, const char*);
template void VelmarQXFgenSession::writeSamples<std::int16_t>(const char*, std::int32_t, const std::int16_t*,
                                                              std::optional<std::uint32_t>, const char*);
template void VelmarQXFgenSession::createWaveformFromSamples<double>(const char*, std::int32_t, const double*,
                                                                     std::uint32_t&,
                                                                     const WaveformCreationRecord&);
template void VelmarQXFgenSession::createWaveformFromSamples<std::int16_t>(const char*, std::int32_t,
                                                                           const std::int16_t*,
                                                                           std::uint32_t&,
                                                                           const WaveformCreationRecord&);

}  // namespace qxVelmarQXFgenPlugin
