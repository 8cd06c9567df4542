// The session's operations on arbitrary waveforms: allocation, write position, writes, creation and
// deletion, all on every channel of the session.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "foundation/constants/AttributeIds.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/ParameterValidation.h"
#include "foundation/qxhtl/ScopeExitCleanupOperation.h"
#include "foundation/qxtime/Timeout.h"
#include "frameworks/atat/attributes/Attribute.h"
#include "frameworks/atat/attributes/AttributeElaboration.h"
#include "qxslid/channelStrings/ChannelStrings.h"
#include "session/DataWrapperFactory.h"
#include "session/NormalisedSampleScan.h"
#include "session/SessionErrors.h"
#include "session/SessionStrings.h"
#include "session/StagedSampleCodes.h"
#include "session/VelmarQXFgenSession.h"

namespace qxVelmarQXFgenPlugin {
namespace waveformOperations {

// Allocates, positions, fills and deletes arbitrary waveforms, keeping the expert's settings in
// step with the engine's waveform table. Samples for an existing waveform go through writeSamples
// and those for a new one through createAndWrite; both meet in writeChecked, which verifies the
// session and hands the data to the engine whole or in chunks. Floating-point samples may first be
// converted into stagedCodes_, a session member shared by stageSamples and writeWrappers and
// released when the write ends. Scope guards undo a creation that fails, and a deletion is
// verified against the table it would leave before it is carried out.
constexpr std::uint32_t kWriteTimeoutMs = 10000;
constexpr std::uint64_t kChunkSamplesPerChannel = 8388608;
// Has two roles: it is the handle answered when a new waveform's samples are refused, and given to
// clearArbWaveform it asks for all waveforms to be cleared.
constexpr std::uint32_t kNoWaveform = 0xFFFFFFFF;

// A count of samples of the API: a negative one would read far beyond the caller's buffer.
std::uint64_t checkedSampleCount(std::int32_t count, const void* samples) {
    // The sign is tested before the cast below, which would turn -1 into 18446744073709551615
    // samples.
    if (count < 0) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_ivierrors, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageInt32("kUsageTypeInvalidValue", count);
        });
    }
    // A null pointer is accepted with a count of zero, since there is then nothing to read.
    if (count != 0)
        hedera::parameterValidation::throwIfNull(samples, "samples");
    return static_cast<std::uint64_t>(count);
}

// Gives back the staging memory when the write ends, however it ends: a session keeps none between writes.
class StagingRelease {
public:
    // Keeps only a reference, so the staged codes must outlive this object. It is created before
    // staging starts, so that a refusal halfway through staging releases the memory too.
    explicit StagingRelease(StagedSampleCodes& staged) : staged_(staged) {}
    ~StagingRelease() { staged_.release(); }
    // A copy would release the shared staging memory when it went out of scope, possibly while the
    // write still needed it.
    StagingRelease(const StagingRelease&) = delete;
    StagingRelease& operator=(const StagingRelease&) = delete;

private:
    StagedSampleCodes& staged_;
};

// As a write that fails after its waveform is made, refused samples answer the handle of no waveform.
template <typename Step>
auto noHandleOnRefusal(std::uint32_t* handle, Step&& step) {
    // Runs the step and passes on its result. On any exception the handle is replaced and the same
    // exception is rethrown, so the caller still sees the original error.
    try {
        return step();
    } catch (...) {
        // Null when the creation has no handle to answer, as for a waveform written by name.
        if (handle)
            *handle = kNoWaveform;
        throw;
    }
}

std::uint32_t checkedSize(std::int32_t size) {
    // Negative sizes have to be stopped before the cast, which would turn -1 into a request for
    // 4294967295 samples.
    hedera::parameterValidation::throwIfNegativeCount(size);
    return static_cast<std::uint32_t>(size);
}

}  // namespace waveformOperations

// Turns the channel string into channel numbers and accepts it only if there are as many as the
// session has channels. Writes use the returned list to build their data wrappers; other
// operations call this for the check alone.
std::vector<std::uint32_t> VelmarQXFgenSession::requireAllChannels(const char* channels) {
    // Null is treated as the empty string, so both are resolved in the same way.
    const char* text = channels ? channels : "";
    std::vector<std::uint32_t> numbers = qxslid::getChannelNumbers(channelContext(), text);
    // Sizes are compared, not the numbers themselves: on a two-channel session, a string that
    // resolves to one channel is refused.
    if (static_cast<std::int64_t>(numbers.size()) != channelContext().getCapInfo().count()) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_PARAMETER_IVI, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageString("kUsageTypeChannelName", text)
                .addEmpty()
                .addEmpty()
                .addElaboration("QXFGEN_elaboration_UseConfigChanStringOrEmptyStringForChanName");
        });
    }
    return numbers;
}

// Gives both ways of addressing a waveform one key, its name in the table. A handle takes
// precedence and the name argument is then ignored; a caller's name is converted to UTF-8 first.
std::string VelmarQXFgenSession::resolveWaveformName(std::optional<std::uint32_t> handle, const char* name) {
    if (handle)
        return wfmEngine().getWaveformTable().findWaveformEntryByHandle(*handle)->second->getName();
    return mbsToUtf8String(name);
}

bool VelmarQXFgenSession::waveformExists(const char* name) {
    // Uses the same UTF-8 conversion as the creation path, so a name is looked up in the form in
    // which it was stored.
    return wfmEngine().getWaveformTable().containsWaveform(mbsToUtf8String(name));
}

void VelmarQXFgenSession::allocateWaveform(const char* channels, std::int32_t size, std::uint32_t& handle,
                                           const WaveformCreationRecord& record) {
    requireAllChannels(channels);
    // The caller's handle is assigned only after the waveform has been allocated and verified; a
    // refusal leaves it unchanged.
    handle = allocateUnnamed(waveformOperations::checkedSize(size), record).getHandle();
}

void VelmarQXFgenSession::allocateNamedWaveform(const char* channels, std::int32_t size, const char* name) {
    requireAllChannels(channels);
    // The size is checked before the table is touched, so a negative one needs no withdrawal.
    const std::uint32_t samples = waveformOperations::checkedSize(size);
    allocateVerified(mbsToUtf8String(name), samples, true);
}

WaveformEntry& VelmarQXFgenSession::allocateUnnamed(std::uint32_t samples,
                                                    const WaveformCreationRecord& record) {
    // The engine finds waveforms by name, so one without a user's name gets a generated unique
    // name. The temporary string lives until this statement ends, which covers the guard in
    // allocateVerified that refers to it.
    WaveformEntry& entry =
        allocateVerified(wfmEngine().getWaveformTable().generateUniqueName(), samples, false);
    // Set after verification, so the creation record is attached only to a waveform that stays in
    // the table.
    entry.setCreationRecord(record);
    return entry;
}

// The entry knows whether the user named it before the expert looks at the table, which picks the waveform
// that arbitrary-waveform mode plays among those the user did not name; a waveform the expert refuses
// leaves the table again, and its handle is the next one handed out, as if it had never been made.
WaveformEntry& VelmarQXFgenSession::allocateVerified(const std::string& name, std::uint32_t samples,
                                                     bool namedByUser) {
    WfmGenerationEngineInterface& engine = wfmEngine();
    engine.allocateWaveform(name, samples);
    // Armed only once the engine has accepted the allocation: if that call throws, no entry
    // already in the table under this name is withdrawn. The guard stores a reference to the name,
    // so the string must live until this method returns.
    const std::shared_ptr<ScopeExitCleanupOperationInterface> removal =
        makeScopeExitCleanupOperation(&VelmarQXFgenSession::withdrawVerified, this, std::cref(name));
    WaveformEntry& entry = *engine.getWaveformTable().findWaveformEntry(name)->second;
    entry.setNamedByUser(namedByUser);
    // If this throws, the guard withdraws the entry and the expert's settings are resolved again
    // without it.
    verifyWaveformDownload();
    // From here the waveform stays; a caller that wants it removed after a later failure must arm
    // a guard of its own, as createAndWrite does.
    removal->dismiss();
    return entry;
}

// The waveform has to leave the table before the expert resolves, or its settings could still be
// derived from the entry being removed. It resolves without verifying, since it runs as cleanup
// for an error already on its way.
void VelmarQXFgenSession::withdrawVerified(const std::string& name) {
    wfmEngine().withdrawWaveform(name);
    expert().resolveWaveformDownload();
}

void VelmarQXFgenSession::setWaveformNextWritePosition(const char* channels, std::uint32_t handle,
                                                       std::int32_t relativeTo, std::int32_t offset) {
    setWritePosition(channels, handle, nullptr, relativeTo, offset);
}

void VelmarQXFgenSession::setNamedWaveformNextWritePosition(const char* channels, const char* name,
                                                            std::int32_t relativeTo, std::int32_t offset) {
    setWritePosition(channels, std::nullopt, name, relativeTo, offset);
}

// Both public forms end here, one passing a handle with a null name and the other a name with no
// handle.
void VelmarQXFgenSession::setWritePosition(const char* channels, std::optional<std::uint32_t> handle,
                                           const char* name, std::int32_t relativeTo, std::int32_t offset) {
    requireAllChannels(channels);
    const std::string waveform = resolveWaveformName(handle, name);
    WfmGenerationEngineInterface& engine = wfmEngine();
    // Both conditions are needed: a streaming waveform can be repositioned while the engine is not
    // running, and another waveform can be repositioned while it is.
    if (engine.getState() == kEngineRunning && engine.isStreamingWaveform(waveform)) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorStreamingWaveformWritePositionWhileGenerating);
    }
    engine.setWritePosition(waveform, relativeTo, offset);
}

// Samples whose count divides among the session's channels are staged; any other count only has its
// range checked here, and the write refuses it later.
template <typename In>
bool VelmarQXFgenSession::stageSamples(const In* samples, std::uint64_t total) {
    // Only doubles need a range check and conversion. Integer samples return false, which makes
    // writeWrappers refer to the caller's buffer directly.
    if constexpr (std::is_same_v<In, double>) {
        const auto channelCount = static_cast<std::uint64_t>(channelContext().getCapInfo().count());
        // Ten samples on four channels leave a remainder of 2 and are only scanned; twelve are
        // staged as three per channel. The test for zero channels comes before the remainder,
        // which would otherwise divide by zero.
        const bool stages = total != 0 && channelCount != 0 && total % channelCount == 0;
        const std::uint64_t index = stages ? stagedCodes_.stage(samples, total, channelCount)
                                           : findFirstSampleOutOfRange(samples, total);
        // Both calls answer the index of the first refused sample, or the total when there is
        // none, so a total of zero passes without a sample being indexed.
        if (index != total)
            throwSampleOutOfRange(samples[index], index);
        return stages;
    } else {
        return false;
    }
}

// Describes a range of samples to the engine. The positions first and count cover all channels
// together, and both must be multiples of the channel count when the samples are staged.
template <typename In>
DataWrapperList VelmarQXFgenSession::writeWrappers(const std::vector<std::uint32_t>& channelNumbers,
                                                   const In* samples, bool staged, std::uint64_t first,
                                                   std::uint64_t count) {
    const std::uint32_t wordWidth = wfmEngine().getSampleWidthBits();
    if (!staged)
        return makeDataWrappers(channelNumbers, wordWidth, samples + first, count);
    // Staged codes are addressed per channel, so the totals are divided: with two channels, first
    // = 16777216 becomes position 8388608 in each.
    return makeStagedDataWrappers(channelNumbers, wordWidth, stagedCodes_, first / channelNumbers.size(),
                                  count / channelNumbers.size());
}

// Writes to a waveform that must already exist, given by handle or by name. Nothing is withdrawn
// if it fails, unlike in createAndWrite, because this call did not make the waveform.
template <typename In>
void VelmarQXFgenSession::writeSamples(const char* channels, std::int32_t count, const In* samples,
                                       std::optional<std::uint32_t> handle, const char* name,
                                       const BeforeFirstSample& beforeFirstSample) {
    const std::uint64_t total = waveformOperations::checkedSampleCount(count, samples);
    std::vector<std::uint32_t> channelNumbers = requireAllChannels(channels);
    const std::string waveform = resolveWaveformName(handle, name);
    // A write that cannot fit its waveform is refused before a sample is read.
    wfmEngine().checkWaveformWrite(waveform, writeWrappers(channelNumbers, samples, false, 0, total));
    // Declared before stageSamples so that its destructor also runs when a sample is out of range.
    const waveformOperations::StagingRelease staging(stagedCodes_);
    const bool staged = stageSamples(samples, total);
    // The channel numbers are moved into the checked samples, so they can't be used here
    // afterwards.
    writeChecked(CheckedSamples<In>{std::move(channelNumbers), samples, total, staged}, waveform,
                 beforeFirstSample);
}

// The waveform is made, and so its size checked against what the board holds, before a sample is read: a
// size past the board's memory never reads the caller's buffer. Samples refused after it withdraw it again.
template <typename In>
WaveformEntry& VelmarQXFgenSession::createAndWrite(
    const char* channels, std::int32_t count, const In* samples,
    const std::function<WaveformEntry&(std::uint32_t)>& allocate, const BeforeFirstSample& beforeFirstSample,
    std::uint32_t* handleOnRefusal) {
    const std::uint64_t total = waveformOperations::checkedSampleCount(count, samples);
    std::vector<std::uint32_t> channelNumbers = requireAllChannels(channels);
    // The waveform is sized for one channel's share of the samples, not for the total the caller
    // counted.
    const std::uint64_t perChannel = samplesPerChannelOf(total, channelNumbers.size());
    // The callback decides between a user's name and a generated one. It runs outside
    // noHandleOnRefusal, so a refused allocation doesn't set the handle to kNoWaveform.
    WaveformEntry& entry = allocate(static_cast<std::uint32_t>(perChannel));
    // A copy, because the guard below refers to it while the entry, and the name inside it, is
    // being withdrawn.
    const std::string name = entry.getName();
    // allocateVerified has dismissed its own guard by now, so this one takes over for the sample
    // checks and the write. On failure the handle is reset first, then the staging memory is
    // released, then the waveform is withdrawn, since locals are destroyed in reverse order.
    const std::shared_ptr<ScopeExitCleanupOperationInterface> removal =
        makeScopeExitCleanupOperation(&VelmarQXFgenSession::withdrawVerified, this, std::cref(name));
    const waveformOperations::StagingRelease staging(stagedCodes_);
    waveformOperations::noHandleOnRefusal(handleOnRefusal, [&] {
        const bool staged = stageSamples(samples, total);
        writeChecked(CheckedSamples<In>{std::move(channelNumbers), samples, total, staged}, name,
                     beforeFirstSample);
    });
    // Reached only when all samples were accepted and written; dismissing earlier would leave a
    // partly written waveform in the table.
    removal->dismiss();
    return entry;
}

// The common end of both write paths. It expects the samples to be range-checked already and the
// waveform to be in the table, then verifies, runs the caller's callback and sends the data.
template <typename In>
void VelmarQXFgenSession::writeChecked(const CheckedSamples<In>& checked, const std::string& waveform,
                                       const BeforeFirstSample& beforeFirstSample) {
    WfmGenerationEngineInterface& engine = wfmEngine();
    // Comes before the callback and the write, so a session the expert refuses gets neither.
    expert().verifyWaveformWrite();
    recommitWhereTheEngineMoved();
    // An optional hook for work that must happen after every check made here and before the first
    // data is sent.
    if (beforeFirstSample)
        beforeFirstSample();
    // A streaming waveform uses the timeout configured on the engine; any other gets the fixed
    // 10000 ms.
    const std::uint32_t timeoutMs = engine.isStreamingWaveform(waveform)
                                        ? engine.getStreamingWriteTimeout()
                                        : waveformOperations::kWriteTimeoutMs;
    // Only a write to several channels on a running engine is split. A single-channel write takes
    // the path below even then, reservation included.
    if (checked.channelNumbers.size() > 1 && engine.getState() == kEngineRunning) {
        writeChunksWhileGenerating(checked.channelNumbers, waveform, checked.total, checked.samples,
                                   checked.staged, timeoutMs);
        return;
    }
    const DataWrapperList wrappers =
        writeWrappers(checked.channelNumbers, checked.samples, checked.staged, 0, checked.total);
    board_->acquireWaveformWriteReservation(timeoutMs);
    // Armed after the reservation has been obtained, so a failed acquire is not followed by a
    // release. The guard then gives it back whether the write returns or throws.
    const std::shared_ptr<ScopeExitCleanupOperationInterface> release =
        makeScopeExitCleanupOperation(&HardwareInterface::releaseWaveformWrite, board_.get());
    engine.writeWaveformData(waveform, wrappers, false, timeoutMs);
}

// A running board takes several channels' data in pieces of 2^23 samples per channel, every piece
// getting the time left of one deadline. The board is generating, so no write reservation is taken.
template <typename In>
void VelmarQXFgenSession::writeChunksWhileGenerating(const std::vector<std::uint32_t>& channelNumbers,
                                                     const std::string& name, std::uint64_t total,
                                                     const In* samples, bool staged,
                                                     std::uint32_t timeoutMs) {
    WfmGenerationEngineInterface& engine = wfmEngine();
    // For two channels a chunk is 16777216 samples, so a total of 40000000 goes out as 16777216,
    // 16777216 and 6445568. Being a multiple of the channel count, it keeps each piece's start on
    // a whole sample per channel.
    const std::uint64_t chunk = channelNumbers.size() * waveformOperations::kChunkSamplesPerChannel;
    // Started once, before the loop, so building the wrappers counts against the same time as the
    // transfers.
    nQXAPAL000::tTimeout deadline;
    deadline.startMilliseconds(timeoutMs);
    // A total of zero makes no write at all. Pieces already sent stay written if a later one
    // fails; this loop undoes nothing.
    for (std::uint64_t written = 0; written < total;) {
        const std::uint64_t piece = std::min(chunk, total - written);
        const DataWrapperList wrappers = writeWrappers(channelNumbers, samples, staged, written, piece);
        const auto remainingMs =
            static_cast<std::uint32_t>(remainingTimeout(deadline, nQXAPAL000::kMilliseconds));
        engine.writeWaveformData(name, wrappers, false, remainingMs);
        written += piece;
    }
}

void VelmarQXFgenSession::writeWaveform(const char* channels, std::int32_t count, const double* samples,
                                        std::uint32_t handle, const BeforeFirstSample& beforeFirstSample) {
    writeSamples(channels, count, samples, handle, nullptr, beforeFirstSample);
}

void VelmarQXFgenSession::writeBinary16Waveform(const char* channels, std::int32_t count,
                                                const std::int16_t* samples, std::uint32_t handle) {
    // Integer samples get no range check or staging, and this form passes no callback.
    writeSamples(channels, count, samples, handle, nullptr);
}

// An existing name is written in place at the size it already has; an unknown one is created with
// the size of this write. Only the creation path withdraws the waveform after a failure.
template <typename In>
void VelmarQXFgenSession::writeNamedWaveform(const char* channels, std::int32_t count, const In* samples,
                                             const char* name, const BeforeFirstSample& beforeFirstSample) {
    if (waveformExists(name)) {
        writeSamples(channels, count, samples, std::nullopt, name, beforeFirstSample);
        return;
    }
    // Held in a local because the callback and the guard in allocateVerified refer to it until the
    // allocation ends.
    const std::string utf8Name = mbsToUtf8String(name);
    createAndWrite(
        channels, count, samples,
        [&](std::uint32_t perChannel) -> WaveformEntry& {
            return allocateVerified(utf8Name, perChannel, true);
        },
        beforeFirstSample);
}

void VelmarQXFgenSession::writeNamedWaveformF64(const char* channels, std::int32_t count,
                                                const double* samples, const char* name,
                                                const BeforeFirstSample& beforeFirstSample) {
    writeNamedWaveform(channels, count, samples, name, beforeFirstSample);
}

void VelmarQXFgenSession::writeNamedWaveformI16(const char* channels, std::int32_t count,
                                                const std::int16_t* samples, const char* name) {
    writeNamedWaveform(channels, count, samples, name);
}

void VelmarQXFgenSession::deleteNamedWaveform(const char* channels, const char* name) {
    requireAllChannels(channels);
    // The name is converted to UTF-8 here because deleteVerified looks it up in the table
    // directly.
    deleteVerified(mbsToUtf8String(name));
}

// A channel's streaming waveform stays while the channel names it, by its name or by its handle, committed
// or pending: its deletion is refused as such, whether the waveform is given by its name or by its handle,
// naming the channel's attribute that holds it.
void VelmarQXFgenSession::refuseDeletingAStreamingWaveform(const std::string& name) {
    WaveformTableInterface& waveforms = wfmEngine().getWaveformTable();
    // Both sides are compared by handle, so it makes no difference whether the channel or the
    // caller used a name.
    const std::uint32_t deleted = waveforms.findWaveformEntry(name)->second->getHandle();
    const atat::AttributeRegistry& registry = attributeRegistry();
    for (const std::int32_t channel : channelContext().getCapInfo().channelIndices()) {
        const std::string channelName = std::to_string(channel);
        // A channel without the streaming name attribute can't hold a waveform this way and is
        // passed over, which also avoids fetching an unregistered attribute.
        if (!registry.isRegistered(attributeId::kStreamingWaveformName, channelName.c_str()))
            continue;
        // The desired value is read rather than a committed one, so a setting not yet committed
        // protects its waveform too.
        const std::string streamed = registry
                                         .getAttributeAs<atat::Attribute<std::string>>(
                                             attributeId::kStreamingWaveformName, channelName.c_str())
                                         .getDesired();
        const int handle = registry
                               .getAttributeAs<atat::Attribute<int>>(attributeId::kStreamingWaveformHandle,
                                                                     channelName.c_str())
                               .getDesired();
        // A non-empty name decides alone, and the handle attribute counts only when the name is
        // empty. A channel naming another waveform therefore doesn't block this deletion, even if
        // its handle attribute matches.
        const bool byName = !streamed.empty();
        // The table is asked whether it contains the streamed name before the entry is
        // dereferenced. In the handle case, negative values are excluded first, as -1 cast to
        // unsigned would become 0xFFFFFFFF.
        const bool streams = byName
                                 ? waveforms.containsWaveform(streamed) &&
                                       waveforms.findWaveformEntry(streamed)->second->getHandle() == deleted
                                 : handle >= 0 && static_cast<std::uint32_t>(handle) == deleted;
        if (!streams)
            continue;
        // Names the attribute that matched, so the error points to the setting the user has to
        // change before deleting.
        const AttributeIdentity holder{
            byName ? attributeId::kStreamingWaveformName : attributeId::kStreamingWaveformHandle,
            channelName};
        QXERR_THROW_ENTRY(
            qxerr::catalogue::kErrorSpecifiedWaveformNotFound, [&](qxerr::ElaborationBuilder& b) {
                b.addElaboration("QXFGEN_elaboration_StreamingWaveformCannotBeDeleted");
                addAttributeElaboration(b, holder)
                    .addUsageString("kUsageTypeWaveformName", name)
                    .addUsageInt32("kUsageTypeWaveformHandle", static_cast<std::int32_t>(deleted));
            });
    }
}

// Called after the waveform table has changed. The expert's verification may alter engine
// settings, so the comparison with what the board has recorded must follow it.
void VelmarQXFgenSession::verifyWaveformDownload() {
    expert().verifyWaveformDownload();
    recommitWhereTheEngineMoved();
}

// A waveform made or written on a stopped engine hands it settings (the script that plays it) that the last
// commit did not write to the board: the next commit or start writes them, so that the board records what
// runs, and a download while it generates is judged against it.
void VelmarQXFgenSession::recommitWhereTheEngineMoved() {
    // Only a committed session can lose its commit here; in any other state this does nothing, so
    // a running generation is left alone.
    if (getStateAccessor()->getState() == amiss::kCommitted && !expert().boardRecordsEngineSettings())
        invalidateCommit();
}

// The session is verified as the deletion would leave it before anything is deleted, generating or not:
// a deletion the verify refuses (one a running generation plays) changes nothing.
void VelmarQXFgenSession::deleteVerified(const std::string& name) {
    // Comes first so that a streaming waveform is refused with the channel and attribute that hold
    // it, before the general verification runs.
    refuseDeletingAStreamingWaveform(name);
    WfmGenerationEngineInterface& engine = wfmEngine();
    // The engine is given the verify as a callback, to run it with the waveform set aside; an
    // exception from it ends the method before the real deletion below.
    verifyDownloadAsLeftBy(
        [&](const std::function<void()>& verify) { engine.checkWithoutWaveform(name, verify); });
    engine.deleteWaveform(name);
    // References to the deleted waveform are dropped before the last verification, so that it
    // resolves from settings that no longer name it.
    forgetDeletedWaveformsWhileStopped();
    verifyWaveformDownload();
}

// What the marker events read once they name no deleted waveform is resolved as the session is verified
// again; a generating board keeps the settings it runs until it is stopped.
void VelmarQXFgenSession::forgetDeletedWaveformsWhileStopped() {
    // The order of the operands matters: the references are forgotten in every state, and the
    // state only decides whether the verification is invalidated as well.
    if (forgetDeletedWaveforms() && getStateAccessor()->getState() != amiss::kGenerating)
        invalidateVerification();
}

void VelmarQXFgenSession::verifyDownloadAsLeftBy(
    const std::function<void(const std::function<void()>& verify)>& setAside) {
    // The trial verification may leave the expert with settings resolved for a table that never
    // came about. On failure they are resolved again, which relies on setAside having restored the
    // table before its exception arrives here.
    try {
        setAside([this] { expert().verifyWaveformDownload(); });
    } catch (...) {
        expert().resolveWaveformDownload();
        throw;
    }
}

// Creates an unnamed waveform and fills it. The callback stores the handle as soon as the
// allocation is verified; if the samples are then refused, createAndWrite replaces it with
// kNoWaveform through the pointer passed last.
template <typename In>
void VelmarQXFgenSession::createWaveformFromSamples(const char* channels, std::int32_t count,
                                                    const In* samples, std::uint32_t& handle,
                                                    const WaveformCreationRecord& record,
                                                    const BeforeFirstSample& beforeFirstSample) {
    createAndWrite(
        channels, count, samples,
        [&](std::uint32_t perChannel) -> WaveformEntry& {
            // The size passed here is already the share of one channel, worked out by
            // createAndWrite.
            WaveformEntry& entry = allocateUnnamed(perChannel, record);
            handle = entry.getHandle();
            return entry;
        },
        beforeFirstSample, &handle);
}

void VelmarQXFgenSession::createWaveformF64(const char* channels, std::int32_t count, const double* samples,
                                            std::uint32_t& handle, const WaveformCreationRecord& record,
                                            const BeforeFirstSample& beforeFirstSample) {
    createWaveformFromSamples(channels, count, samples, handle, record, beforeFirstSample);
}

void VelmarQXFgenSession::createWaveformI16(const char* channels, std::int32_t count,
                                            const std::int16_t* samples, std::uint32_t& handle,
                                            const WaveformCreationRecord& record) {
    createWaveformFromSamples(channels, count, samples, handle, record);
}

void VelmarQXFgenSession::createChannelArbWaveform32(const char* channels, std::int32_t count,
                                                     const std::int32_t* samples, std::uint32_t& handle) {
    // This form takes 32-bit integers, which like the 16-bit ones are not staged, and attaches a
    // default creation record.
    createWaveformFromSamples(channels, count, samples, handle, WaveformCreationRecord{});
}

void VelmarQXFgenSession::clearArbWaveform(const char* channels, std::uint32_t handle) {
    // Tested before any lookup, since this value asks for everything to be cleared and names no
    // entry in the table.
    if (handle == waveformOperations::kNoWaveform) {
        clearArbMemory(channels);
        return;
    }
    requireAllChannels(channels);
    deleteVerified(wfmEngine().getWaveformTable().findWaveformEntryByHandle(handle)->second->getName());
}

void VelmarQXFgenSession::clearArbMemory(const char* channels) {
    requireAllChannels(channels);
    // Asked before the trial verification, so a generating board is refused for that reason and
    // not for what the verify might find.
    refuseWhileGenerating();
    // The same pattern as a single deletion: the cleared state is verified first, and a refusal
    // leaves waveforms and sequences in place.
    verifyDownloadAsLeftBy(
        [this](const std::function<void()>& verify) { wfmEngine().checkAfterClearing({}, verify); });
    clearArbMemoryForImport();
    // The result is not needed here, as changeWhileStopped has already returned the session to
    // configuring and the next initiate verifies again.
    forgetDeletedWaveforms();
}

// The settings the expert holds still name the waveforms the import cleared; the commit settles them.
void VelmarQXFgenSession::writeImportedSamples(const ImportedWaveform& waveform) {
    WfmGenerationEngineInterface& engine = wfmEngine();
    const std::string name =
        engine.getWaveformTable().findWaveformEntryByHandle(waveform.handle)->second->getName();
    // The channel string stored with the import must still resolve to every channel of this
    // session, or the write is refused. The codes are passed unstaged, straight from the import's
    // own buffer.
    const DataWrapperList wrappers = writeWrappers(requireAllChannels(waveform.record.channel.c_str()),
                                                   waveform.codes.data(), false, 0, waveform.codes.size());
    board_->acquireWaveformWriteReservation(waveformOperations::kWriteTimeoutMs);
    // As in writeChecked, the guard follows a successful acquire and returns the reservation even
    // if the write throws.
    const std::shared_ptr<ScopeExitCleanupOperationInterface> release =
        makeScopeExitCleanupOperation(&HardwareInterface::releaseWaveformWrite, board_.get());
    engine.writeWaveformData(name, wrappers, false, waveformOperations::kWriteTimeoutMs);
}

// Clears waveforms and sequences in one change, because sequence steps refer to waveforms by
// handle and would otherwise name ones that are gone. It makes no trial verification;
// clearArbMemory does that before calling it.
void VelmarQXFgenSession::clearArbMemoryForImport() {
    changeWhileStopped([this] {
        WfmGenerationEngineInterface& engine = wfmEngine();
        engine.clearWaveforms();
        engine.clearSequences();
    });
}

// The template bodies are in this source file, so the 16-bit versions are instantiated explicitly
// to let other translation units link to them.
template void VelmarQXFgenSession::writeSamples<std::int16_t>(const char*, std::int32_t, const std::int16_t*,
                                                              std::optional<std::uint32_t>, const char*,
                                                              const BeforeFirstSample&);
template void VelmarQXFgenSession::createWaveformFromSamples<std::int16_t>(const char*, std::int32_t,
                                                                           const std::int16_t*,
                                                                           std::uint32_t&,
                                                                           const WaveformCreationRecord&,
                                                                           const BeforeFirstSample&);

}  // namespace qxVelmarQXFgenPlugin
